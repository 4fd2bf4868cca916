#include "platform/files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <system_error>

#include "platform/win/win_text.h"

namespace platform {
namespace {

// errno with the C runtime's text for it, as the streams of the standard library report their failures.
SystemError errno_error(int error) {
    return {static_cast<std::uint32_t>(error), std::generic_category().message(error)};
}

// Closes the C runtime descriptor when the read ends, however it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::_close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        return SystemError{error, win::system_error_text(error)};
    }
    return {};
}

Result<std::string> read_file(const std::filesystem::path& path) {
    const Descriptor file(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    if (file.get() < 0) {
        return errno_error(errno);
    }
    struct _stat64 info {};
    if (::_fstat64(file.get(), &info) != 0) {
        return errno_error(errno);
    }
    // A folder or device has no content to take in one piece (a device such as CON may never end).
    if ((info.st_mode & _S_IFMT) == _S_IFDIR) {
        return errno_error(EISDIR);
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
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
        const std::size_t room = content.size() - filled;
        const int got = ::_read(file.get(), content.data() + filled,
                                static_cast<unsigned int>(room < INT_MAX ? room : INT_MAX));
        if (got < 0) {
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
