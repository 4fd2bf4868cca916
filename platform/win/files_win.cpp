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

// The C runtime's text for errno, as the streams of the standard library report their failures.
std::string describe_errno(int error) {
    return std::generic_category().message(error);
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

bool replace_file(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::string& error) {
    if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = win::system_error_text(::GetLastError());
        return false;
    }
    return true;
}

std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error) {
    const Descriptor file(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    if (file.get() < 0) {
        error = describe_errno(errno);
        return std::nullopt;
    }
    struct _stat64 info {};
    if (::_fstat64(file.get(), &info) != 0) {
        error = describe_errno(errno);
        return std::nullopt;
    }
    // A folder or device has no content to take in one piece (a device such as CON may never end).
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        error = (info.st_mode & _S_IFMT) == _S_IFDIR ? describe_errno(EISDIR) : "not a regular file";
        return std::nullopt;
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
            error = "read error";
            return std::nullopt;
        }
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace platform
