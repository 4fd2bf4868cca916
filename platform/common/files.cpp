#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

std::string describe_errno() {
    return std::generic_category().message(errno);
}

}  // namespace

bool write_file(const std::filesystem::path& path, std::string_view content, std::string& error) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream) {
        error = describe_errno();
        return false;
    }
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    stream.flush();
    if (!stream) {
        error = describe_errno();
        return false;
    }
    return true;
}

bool write_file_replacing(const std::filesystem::path& path, std::string_view content, std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!write_file(temporary, content, error)) {
        return false;
    }
    if (!replace_file(temporary, path, error)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace platform
