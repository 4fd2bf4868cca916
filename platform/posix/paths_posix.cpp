#include "platform/paths.h"

#include <unistd.h>

#include <climits>
#include <system_error>

namespace platform {

std::filesystem::path path_from_utf8(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string path_to_utf8(const std::filesystem::path& path) {
    return path.string();
}

std::filesystem::path executable_path() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return path;
}

}  // namespace platform
