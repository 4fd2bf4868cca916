#include "platform/files.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/crypto.h"

namespace platform {
namespace {

SystemError errno_error() {
    const int error = errno;
    return {static_cast<std::uint32_t>(error), std::generic_category().message(error)};
}

// `<path>.<16 random hex digits>.tmp`: a name no earlier write used and nobody can have prepared. Nothing
// when the system gives no random bytes.
std::optional<std::filesystem::path> fresh_temporary_name(const std::filesystem::path& path) {
    const auto bytes = strong_random_bytes(8);
    if (!bytes) {
        return std::nullopt;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string suffix = ".";
    for (const std::uint8_t byte : bytes.value()) {
        suffix += DIGITS[byte >> 4];
        suffix += DIGITS[byte & 0xF];
    }
    suffix += ".tmp";
    std::filesystem::path temporary = path;
    temporary += suffix;
    return temporary;
}

// Writes `content` through `temporary` to `path`. On failure the temporary file is removed again; a folder
// of that name is someone else's and stays.
Status write_through(const std::filesystem::path& temporary, const std::filesystem::path& path,
                     std::string_view content, FileAccess access, FileFlush flush) {
    auto done = write_new_file_to_disk(temporary, content, access, flush);
    if (done) {
        done = replace_file(temporary, path, flush);
    }
    if (!done) {
        // A full disk leaves a part written: nothing of a failed write stays beside the file.
        std::error_code ignored;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(temporary, ignored))) {
            std::filesystem::remove(temporary, ignored);
        }
    }
    return done;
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
    auto done = write_through(temporary, path, content, access, flush);
    if (done) {
        return done;
    }
    // Whatever stands at `<path>.tmp` (a folder, a file that may not be removed or is held open) must not
    // stop every write of the file: one more try through a name of this write's own. A failure that left
    // nothing there (a full disk, a missing folder, a target that cannot be replaced) is not tried again.
    // When the second try fails too, the first failure is reported.
    std::error_code unknown;
    if (std::filesystem::symlink_status(temporary, unknown).type() != std::filesystem::file_type::not_found) {
        const auto fresh = fresh_temporary_name(path);
        if (fresh && write_through(*fresh, path, content, access, flush)) {
            return {};
        }
    }
    return done;
}

}  // namespace platform
