#include "platform/single_instance.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {
namespace {

HANDLE to_handle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

}  // namespace

// Opening the mutex for waiting only takes no ownership; the handle is closed at once.
Result<bool> named_mutex_exists(const std::string& name) {
    HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, win::to_wide(name).c_str());
    if (mutex != nullptr) {
        ::CloseHandle(mutex);
        return true;
    }
    const DWORD error = ::GetLastError();
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return false;
        case ERROR_ACCESS_DENIED:
            // It exists, made by someone whose rights keep us from opening it.
            return true;
        default:
            return SystemError{error, win::system_error_text(error)};
    }
}

NamedMutex::NamedMutex(const std::string& name) {
    const std::wstring wide_name = win::to_wide(name);
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, wide_name.c_str());
    last_error_ = ::GetLastError();
    if (mutex != nullptr) {
        handle_ = reinterpret_cast<std::intptr_t>(mutex);
    }
}

NamedMutex::~NamedMutex() {
    release();
}

void NamedMutex::release() {
    if (handle_ == -1) {
        return;
    }
    // Ownership came with creation only; a handle to a mutex that already existed owns nothing.
    if (last_error_ != ERROR_ALREADY_EXISTS_CODE) {
        ::ReleaseMutex(to_handle(handle_));
    }
    ::CloseHandle(to_handle(handle_));
    handle_ = -1;
}

FileByteLock::~FileByteLock() {
    close();
}

void FileByteLock::close() {
    if (handle_ == -1) {
        return;
    }
    // Closing the handle gives the lock up.
    ::CloseHandle(to_handle(handle_));
    handle_ = -1;
}

FileLockResult FileByteLock::acquire(const std::filesystem::path& path) {
    close();
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FileLockResult::unavailable;
    }
    OVERLAPPED at_start{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at_start)) {
        ::CloseHandle(file);
        return FileLockResult::refused;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return FileLockResult::locked;
}

}  // namespace platform
