#include "platform/files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/win/win_text.h"

namespace platform {
namespace {

// errno with the C runtime's text for it, as the streams of the standard library report their failures.
SystemError errno_error(int error) {
    return {static_cast<std::uint32_t>(error), std::generic_category().message(error)};
}

SystemError too_large(std::uintmax_t max_bytes) {
    return {EFBIG, "the file is larger than " + std::to_string(max_bytes) + " bytes"};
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

Result<std::string> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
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
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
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

Status write_new_file_to_disk(const std::filesystem::path& path, std::string_view content, FileAccess,
                              FileFlush flush) {
    // Made anew, so that whatever had the name is not written through. The profile folder's rights already
    // keep other users out, so FileAccess::owner_only needs nothing more here.
    if (::_wunlink(path.c_str()) != 0 && errno != ENOENT) {
        return errno_error(errno);
    }
    const Descriptor file(::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                   _S_IREAD | _S_IWRITE));
    if (file.get() < 0) {
        return errno_error(errno);
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t rest = content.size() - done;
        const int written = ::_write(file.get(), content.data() + done,
                                     static_cast<unsigned int>(rest < INT_MAX ? rest : INT_MAX));
        if (written < 0) {
            return errno_error(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    // The data on the disk before the name points at it (_commit is FlushFileBuffers): after a power loss
    // the file is whole or the previous one.
    if (flush == FileFlush::to_disk && ::_commit(file.get()) != 0) {
        return errno_error(errno);
    }
    return {};
}

}  // namespace platform
