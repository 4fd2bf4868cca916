#include "platform/posix/detached_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform::posix {
namespace {

void write_errno_and_exit(int pipe_fd, int error) {
    // A short or failed write leaves nothing better to do: the parent then reports success.
    [[maybe_unused]] const ssize_t written = ::write(pipe_fd, &error, sizeof error);
    ::_exit(127);
}

SystemError errno_error(int error) {
    return {static_cast<std::uint32_t>(error), std::strerror(error)};
}

}  // namespace

Status spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::optional<std::filesystem::path>& directory) {
    // Everything that allocates happens before fork: the caller may have other threads (Qt), and a
    // forked child may only make async-signal-safe calls until exec.
    const std::string program_text = program.string();
    const std::string directory_text = directory ? directory->string() : std::string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program_text.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The write end closes on a successful exec, so an empty read means the program runs.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return errno_error(errno);
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return errno_error(error);
    }
    if (child == 0) {
        ::close(report[0]);
        if (::setsid() < 0) {
            write_errno_and_exit(report[1], errno);
        }
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            write_errno_and_exit(report[1], errno);
        }
        if (grandchild > 0) {
            ::_exit(0);
        }
        // The started program gets default signal handling, whatever the caller had blocked or ignored.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        if (!directory_text.empty() && ::chdir(directory_text.c_str()) != 0) {
            write_errno_and_exit(report[1], errno);
        }
        ::execv(program_text.c_str(), argv.data());
        write_errno_and_exit(report[1], errno);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        return errno_error(error);
    }
    return {};
}

std::optional<std::filesystem::path> find_on_path(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    const char* path_variable = std::getenv("PATH");
    // Without PATH the system's default search list applies, as for execvp.
    const std::string_view search = path_variable != nullptr ? path_variable : "/bin:/usr/bin";
    std::size_t start = 0;
    while (start <= search.size()) {
        std::size_t end = search.find(':', start);
        if (end == std::string_view::npos) {
            end = search.size();
        }
        // An empty entry stands for the current folder.
        std::filesystem::path folder(search.substr(start, end - start));
        if (folder.empty()) {
            folder = ".";
        }
        const std::filesystem::path candidate = folder / name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace platform::posix
