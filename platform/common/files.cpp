#include "platform/files.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

SystemError errno_error() {
    const int error = errno;
    return {static_cast<std::uint32_t>(error), std::generic_category().message(error)};
}

}  // namespace

Status write_file(const std::filesystem::path& path, std::string_view content) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream) {
        return errno_error();
    }
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    stream.flush();
    if (!stream) {
        return errno_error();
    }
    return {};
}

Status write_file_replacing(const std::filesystem::path& path, std::string_view content, FileAccess access,
                            FileFlush flush) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    auto done = write_new_file_to_disk(temporary, content, access, flush);
    if (done) {
        done = replace_file(temporary, path);
    }
    if (!done) {
        // A full disk leaves a part written: nothing of a failed write stays beside the file.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return done;
}

}  // namespace platform
