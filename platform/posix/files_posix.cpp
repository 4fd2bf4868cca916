#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool replace_file(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform
