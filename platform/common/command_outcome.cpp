#include "platform/common/command_outcome.h"

namespace platform {

std::string command_for_display(const std::string& program, const std::vector<std::string>& arguments) {
    std::string text = program;
    for (const auto& argument : arguments) {
        text += ' ';
        text += argument;
    }
    return text;
}

CommandOutcome command_not_started(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& reason) {
    CommandOutcome outcome;
    outcome.status = CommandOutcome::Status::failed_to_start;
    outcome.error =
        "Command '" + command_for_display(program, arguments) + "' could not be started: " + reason;
    return outcome;
}

CommandOutcome command_ended(const std::string& program, const std::vector<std::string>& arguments,
                             int exit_status) {
    CommandOutcome outcome;
    outcome.exit_status = exit_status;
    if (exit_status != 0) {
        outcome.status = CommandOutcome::Status::failed;
        outcome.error = "Command '" + command_for_display(program, arguments) +
                        "' returned non-zero exit status " + std::to_string(exit_status) + ".";
    }
    return outcome;
}

CommandOutcome command_killed(const std::string& program, const std::vector<std::string>& arguments,
                              int signal_number) {
    CommandOutcome outcome;
    outcome.status = CommandOutcome::Status::failed;
    outcome.exit_status = -signal_number;
    outcome.error = "Command '" + command_for_display(program, arguments) + "' died with signal " +
                    std::to_string(signal_number) + ".";
    return outcome;
}

}  // namespace platform
