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

// Closes the C runtime descriptor when the write ends, however it ends.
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

// Closes the handle when the read ends, however it ends.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// A failed Windows call as the C runtime reports it (its errno and text), so that a read reports as it did
// through the C runtime, and as the POSIX stand-in does.
SystemError errno_error_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
            return errno_error(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return errno_error(EACCES);
        case ERROR_TOO_MANY_OPEN_FILES:
            return errno_error(EMFILE);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return errno_error(ENOMEM);
        default:
            return {static_cast<std::uint32_t>(EINVAL), win::system_error_text(error)};
    }
}

// Whether a replace that met `error` may succeed a moment later: the target is open in another program
// (or the new file is, as a virus scanner opens what has just been written). A folder or a read-only file
// in the target's place gives the same error for good.
bool may_be_released(DWORD error, const std::filesystem::path& target) {
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

// The waits between the tries of a replace: about 200 ms in all, longer than any read of the other program.
constexpr DWORD REPLACE_RETRY_WAITS_MS[] = {10, 20, 40, 60, 80};

}  // namespace

Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target, FileFlush) {
    // MOVEFILE_WRITE_THROUGH whatever `flush` says: it costs nothing for a rename within one folder.
    constexpr DWORD FLAGS = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (::MoveFileExW(source.c_str(), target.c_str(), FLAGS)) {
        return {};
    }
    DWORD error = ::GetLastError();
    for (const DWORD wait : REPLACE_RETRY_WAITS_MS) {
        if (!may_be_released(error, target)) {
            break;
        }
        ::Sleep(wait);
        if (::MoveFileExW(source.c_str(), target.c_str(), FLAGS)) {
            return {};
        }
        error = ::GetLastError();
    }
    return SystemError{error, win::system_error_text(error)};
}

Result<std::string> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    // Every kind of sharing, so that the other program can still delete the file or open it with any access
    // while this read has it open.
    const Handle file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return errno_error_of(::GetLastError());
    }
    // A folder cannot be opened this way; a device (CON) or pipe has no content to take in one piece and
    // may never end.
    const DWORD type = ::GetFileType(file.get());
    if (type != FILE_TYPE_DISK) {
        if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
            return errno_error_of(::GetLastError());
        }
        return SystemError{EINVAL, "not a regular file"};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        return errno_error_of(::GetLastError());
    }
    if (size.QuadPart < 0 || static_cast<std::uintmax_t>(size.QuadPart) > max_bytes) {
        return too_large(max_bytes);
    }
    // Whatever the size said, take what is there to the end (a file may grow while it is read), but never
    // more than one byte beyond the limit: that byte tells a file that grew too large.
    const std::size_t most = static_cast<std::size_t>(std::min<std::uintmax_t>(max_bytes, SIZE_MAX - 1)) + 1;
    std::string content(std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart) + 1, most), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (content.size() == most) {
                return too_large(max_bytes);
            }
            content.resize(std::min(content.size() * 2, most));
        }
        const std::size_t room = content.size() - filled;
        DWORD got = 0;
        if (!::ReadFile(file.get(), content.data() + filled,
                        static_cast<DWORD>(room < MAXDWORD ? room : MAXDWORD), &got, nullptr)) {
            return errno_error_of(::GetLastError());
        }
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        filled += got;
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
