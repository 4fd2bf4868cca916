#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

std::string describe_errno() { return std::generic_category().message(errno); }

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = describe_errno();
        return std::nullopt;
    }
    std::string content;
    stream.seekg(0, std::ios::end);
    const auto size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size > 0) {
        content.resize(static_cast<std::size_t>(size));
        stream.read(content.data(), size);
        content.resize(static_cast<std::size_t>(stream.gcount()));
    }
    // Whatever the size said, take what is there to the end (a file may grow while it is read).
    content.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return content;
}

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
