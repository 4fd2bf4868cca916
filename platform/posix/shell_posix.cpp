#include "platform/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/windows_command_line.h"
#include "platform/posix/detached_spawn.h"

namespace platform {
namespace {

// The ShellExecuteW result codes this stand-in gives.
constexpr std::intptr_t SUCCESS = 42;
constexpr std::intptr_t FILE_NOT_FOUND = 2;
constexpr std::intptr_t PATH_NOT_FOUND = 3;
constexpr std::intptr_t ACCESS_DENIED = 5;
constexpr std::intptr_t OUT_OF_MEMORY = 8;
constexpr std::intptr_t BAD_FORMAT = 11;
constexpr std::intptr_t NO_ASSOCIATION = 31;

std::intptr_t code_for_errno(int error) {
    switch (error) {
        case ENOENT:
            return FILE_NOT_FOUND;
        case ENOTDIR:
            return PATH_NOT_FOUND;
        case ENOEXEC:
            return BAD_FORMAT;
        case ENOMEM:
        case EAGAIN:
            return OUT_OF_MEMORY;
        default:
            // EACCES, EPERM and whatever else the system refused.
            return ACCESS_DENIED;
    }
}

// What a missing file reports: 2 when the folder it should be in exists, 3 when that folder is missing.
std::intptr_t missing_file_code(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? FILE_NOT_FOUND : PATH_NOT_FOUND;
    }
    return errno == EACCES ? ACCESS_DENIED : PATH_NOT_FOUND;
}

// Runs executables directly and hands documents and folders to xdg-open, reporting as ShellExecuteW does.
class PosixShell final : public Shell {
  public:
    std::intptr_t open(const std::string& file, const std::optional<std::string>& parameters,
                       const std::optional<std::string>& directory) override {
        if (file.empty()) {
            return FILE_NOT_FOUND;
        }
        std::optional<std::filesystem::path> working_folder;
        if (directory && !directory->empty()) {
            working_folder = std::filesystem::path(*directory);
            // A working folder that cannot be entered is a path not found, as CreateProcess sees it.
            struct stat folder_info {};
            if (::stat(working_folder->c_str(), &folder_info) != 0) {
                return errno == EACCES ? ACCESS_DENIED : PATH_NOT_FOUND;
            }
            if (!S_ISDIR(folder_info.st_mode)) {
                return PATH_NOT_FOUND;
            }
        }
        // A bare name is a program on PATH when there is one; otherwise a file of the current folder.
        std::filesystem::path target = posix::find_on_path(file).value_or(std::filesystem::path(file));

        struct stat info {};
        if (::stat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return missing_file_code(target);
            }
            return code_for_errno(errno);
        }
        // The started program may run in another folder, so a relative name is resolved here.
        std::error_code ignored;
        std::filesystem::path absolute = std::filesystem::absolute(target, ignored);
        if (absolute.empty()) {
            absolute = target;
        }
        if (S_ISREG(info.st_mode) && ::access(target.c_str(), X_OK) == 0) {
            const auto arguments =
                parameters ? split_windows_arguments(*parameters) : std::vector<std::string>();
            return started(posix::spawn_detached(absolute, arguments, working_folder));
        }
        // Documents and folders: the desktop's opener decides what starts.
        const auto opener = posix::find_on_path("xdg-open");
        if (!opener) {
            return NO_ASSOCIATION;
        }
        return started(posix::spawn_detached(std::filesystem::absolute(*opener, ignored), {absolute.string()},
                                             working_folder));
    }

  private:
    static std::intptr_t started(const Status& spawned) {
        return spawned ? SUCCESS : code_for_errno(static_cast<int>(spawned.error().code));
    }
};

}  // namespace

Shell& system_shell() {
    static PosixShell shell;
    return shell;
}

}  // namespace platform
