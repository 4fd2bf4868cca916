#pragma once

#include <string>
#include <vector>

#include "platform/system_actions.h"

namespace platform {

// The English texts of a command that was run and waited for, alike on every system.

// "<program> <arguments joined by blanks>", as the texts below show a command.
std::string command_for_display(const std::string& program, const std::vector<std::string>& arguments);

// The command could not be started; `reason` is the system's error.
CommandFailure command_not_started(const std::string& program, const std::vector<std::string>& arguments,
                                   const SystemError& reason);

// The command ended with `exit_status`: success for 0, otherwise a failure that names the status.
CommandResult command_ended(const std::string& program, const std::vector<std::string>& arguments,
                            int exit_status);

// The command was ended by a signal (Linux). The exit status is the negated signal number.
CommandFailure command_killed(const std::string& program, const std::vector<std::string>& arguments,
                              int signal_number);

}  // namespace platform
