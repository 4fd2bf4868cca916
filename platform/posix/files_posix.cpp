#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

}  // namespace

Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        return errno_error(errno);
    }
    return {};
}

Result<std::string> read_file(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below like any other
    // file that is not a regular one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    // Whatever the size said, take what is there to the end (a file may grow while it is read). One byte
    // more than the size lets the second read see the end.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            content.resize(content.size() * 2);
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

}  // namespace platform
