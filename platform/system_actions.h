#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// Why an action that was run and waited for did not succeed. `text` is English: that the command or request
// could not be started (`code` is then the system's error code), or the status it ended with (`code` is
// then the exit status; for a command ended by a signal, 128 plus the signal's number, as shells give it).
struct CommandFailure : SystemError {
    enum class Kind { not_started, failed };
    Kind kind = Kind::not_started;
    int exit_status = 0;  // failed: the exit status, or the negated number of the signal that ended it
};

using CommandResult = Result<void, CommandFailure>;

// The actions that end a countdown: lock the workstation, sleep, shut down.
// Windows: LockWorkStation, SetSuspendState(FALSE, TRUE, FALSE) of powrprof.dll (sleep, not hibernation)
// and <system folder>\shutdown.exe /s /t 0 /f.
// Linux: loginctl lock-session, systemctl suspend and systemctl poweroff.
class SystemActions {
  public:
    virtual ~SystemActions() = default;
    // False on a platform that has none of these actions.
    virtual bool available() const = 0;
    // Succeeds when the lock request was accepted.
    virtual CommandResult lock_workstation() = 0;
    // Both return once the system has done it (sleep: once the machine has woken up again) or has
    // refused.
    virtual CommandResult sleep() = 0;
    virtual CommandResult shut_down() = 0;
};

SystemActions& system_actions();

// Runs `program` with `arguments` (no shell) and waits for it to end. Used by the actions above. A program
// given by its full path is started from there only. On Windows the waiting thread goes on repainting its
// windows and handling messages sent to it, so that a window it shows stays drawn.
CommandResult run_command_and_wait(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
