#pragma once

#include <string>
#include <vector>

namespace platform {

// Outcome of a system command that is run and waited for.
struct CommandOutcome {
    enum class Status { succeeded, failed_to_start, failed };
    Status status = Status::succeeded;
    int exit_status = 0;
    // English description of a failure: that the command could not be started, or the non-zero exit
    // status it ended with. Empty on success.
    std::string error;

    bool ok() const { return status == Status::succeeded; }
};

// The actions that end a countdown: lock the workstation, sleep, shut down.
// Windows: LockWorkStation, rundll32 powrprof.dll,SetSuspendState 0,1,0 and shutdown /s /t 0 /f.
// Linux: loginctl lock-session, systemctl suspend and systemctl poweroff.
class SystemActions {
public:
    virtual ~SystemActions() = default;
    // False on a platform that has none of these actions.
    virtual bool available() const = 0;
    // True when the lock request was accepted.
    virtual bool lock_workstation() = 0;
    // Both run the system command and return once it has ended.
    virtual CommandOutcome sleep() = 0;
    virtual CommandOutcome shut_down() = 0;
};

SystemActions& system_actions();

// Runs `program` with `arguments` (no shell) and waits for it to end. Used by the actions above.
CommandOutcome run_command_and_wait(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
