#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Closes the descriptor when the read ends, however it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

SystemError errno_error(int error) {
    return {static_cast<std::uint32_t>(error), std::strerror(error)};
}

SystemError too_large(std::uintmax_t max_bytes) {
    return {EFBIG, "the file is larger than " + std::to_string(max_bytes) + " bytes"};
}

// Makes the folder's entries reach the disk, so that a power loss after a replace cannot bring the previous
// name back. Only the durability of a replace that has happened depends on it: the file is in place
// whatever this says, so a folder that cannot be flushed (a file system without it) is no failure.
void sync_folder_of(const std::filesystem::path& file) {
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() >= 0) {
        ::fsync(handle.get());
    }
}

}  // namespace

Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target,
                    FileFlush flush) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        return errno_error(errno);
    }
    if (flush == FileFlush::to_disk) {
        sync_folder_of(target);
    }
    return {};
}

Result<std::string> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below like any other
    // file that is not a regular one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        return errno_error(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return errno_error(errno);
    }
    // A folder, pipe or device has no content to take in one piece (a folder's stream once claimed an
    // impossible size, a device may never end).
    if (S_ISDIR(info.st_mode)) {
        return errno_error(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return SystemError{EINVAL, "not a regular file"};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        return too_large(max_bytes);
    }
    // Whatever the size said, take what is there to the end (a file may grow while it is read), but never
    // more than one byte beyond the limit: that byte tells a file that grew too large.
    const std::size_t most = static_cast<std::size_t>(std::min<std::uintmax_t>(max_bytes, SIZE_MAX - 1)) + 1;
    std::string content(std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, most), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (content.size() == most) {
                return too_large(max_bytes);
            }
            content.resize(std::min(content.size() * 2, most));
        }
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError{static_cast<std::uint32_t>(errno), "read error"};
        }
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        filled += static_cast<std::size_t>(got);
    }
}

Status write_new_file_to_disk(const std::filesystem::path& path, std::string_view content, FileAccess access,
                              FileFlush flush) {
    // Made anew, so that whatever had the name (a link, a file of another mode) is not written through.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return errno_error(errno);
    }
    const mode_t mode = access == FileAccess::owner_only ? 0600 : 0666;
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (file.get() < 0) {
        return errno_error(errno);
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(file.get(), content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno_error(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    // The data on the disk before the name points at it: after a power loss the file is whole or the
    // previous one, never the empty or zero-filled file that a delayed allocation can leave.
    if (flush == FileFlush::to_disk && ::fdatasync(file.get()) != 0) {
        return errno_error(errno);
    }
    return {};
}

}  // namespace platform
