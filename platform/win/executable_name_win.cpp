#include "platform/executable_name.h"

namespace platform {

std::string executable_file_name(std::string_view program) {
    return std::string(program) + ".exe";
}

}  // namespace platform
