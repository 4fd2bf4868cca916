#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace platform {

inline constexpr std::uint32_t ERROR_ALREADY_EXISTS_CODE = 183;

// A named mutex that marks one running instance. On Windows a kernel mutex created with initial ownership;
// on Linux an abstract-namespace socket ("Global\" names machine-wide, "Local\" names per user and login
// session). The handle is held until release() or destruction.
class NamedMutex {
  public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // The error code reported right after creation: 0, or 183 when the name already existed.
    std::uint32_t last_error() const { return last_error_; }
    bool already_exists() const { return last_error_ == ERROR_ALREADY_EXISTS_CODE; }
    // Gives up ownership and closes the handle; safe to call twice.
    void release();

  private:
    std::intptr_t handle_ = -1;
    std::uint32_t last_error_ = 0;
};

// Whether a NamedMutex of `name` is held now, asked without taking it: the holder is never disturbed and a
// holder that starts at the same moment is not kept out. Fails when the system cannot say.
Result<bool> named_mutex_exists(const std::string& name);

enum class FileLockResult {
    locked,       // this handle holds the lock
    refused,      // another handle holds it
    unavailable,  // the file could not be opened
};

// A non-blocking exclusive lock on the first byte of a file, opened for reading and appending (created
// empty when missing). The lock belongs to this open handle: a second handle, even in the same process,
// is refused. It lasts until the object is destroyed.
class FileByteLock {
  public:
    FileByteLock() = default;
    ~FileByteLock();
    FileByteLock(const FileByteLock&) = delete;
    FileByteLock& operator=(const FileByteLock&) = delete;

    FileLockResult acquire(const std::filesystem::path& path);
    void close();

  private:
    std::intptr_t handle_ = -1;
};

}  // namespace platform
