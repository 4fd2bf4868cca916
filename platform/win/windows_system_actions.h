#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system_actions.h"

namespace platform::win {

// The system calls behind the Windows actions, replaceable so that tests see exactly what would be called
// without locking, suspending or powering off the machine.
struct ActionCalls {
    std::function<CommandResult()> lock_workstation;  // LockWorkStation
    std::function<CommandResult()> suspend;           // SetSuspendState(FALSE, TRUE, FALSE) of powrprof.dll
    // Starts `program` (a full path) with `arguments` and waits for it to end.
    std::function<CommandResult(const std::string& program, const std::vector<std::string>& arguments)>
        run_and_wait;
    std::filesystem::path system_folder;  // GetSystemDirectoryW
};

// The real calls.
ActionCalls system_action_calls();

// Lock, sleep and shutdown over `calls`. Shutdown runs shutdown.exe by its full path in the system
// folder, so that no program of that name in the current or program folder can stand in for it.
std::unique_ptr<SystemActions> make_system_actions(ActionCalls calls);

}  // namespace platform::win
