#include "platform/system_actions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/common/command_outcome.h"

extern char** environ;

namespace platform {
namespace {

// logind locks the session; systemd suspends and powers off.
class PosixSystemActions final : public SystemActions {
  public:
    bool available() const override { return true; }

    CommandResult lock_workstation() override { return run_command_and_wait("loginctl", {"lock-session"}); }

    CommandResult sleep() override { return run_command_and_wait("systemctl", {"suspend"}); }

    CommandResult shut_down() override { return run_command_and_wait("systemctl", {"poweroff"}); }
};

}  // namespace

SystemActions& system_actions() {
    static PosixSystemActions actions;
    return actions;
}

CommandResult run_command_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawnp looks the program up on PATH and reports a failed exec (ENOENT, EACCES) as its result.
    const int spawn_error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawn_error != 0) {
        return command_not_started(program, arguments,
                                   {static_cast<std::uint32_t>(spawn_error), std::strerror(spawn_error)});
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        const int error = errno;
        return command_not_started(program, arguments,
                                   {static_cast<std::uint32_t>(error), std::strerror(error)});
    }
    if (WIFSIGNALED(status)) {
        return command_killed(program, arguments, WTERMSIG(status));
    }
    return command_ended(program, arguments, WEXITSTATUS(status));
}

}  // namespace platform
