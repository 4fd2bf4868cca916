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

CommandFailure command_not_started(const std::string& program, const std::vector<std::string>& arguments,
                                   const SystemError& reason) {
    CommandFailure failure;
    failure.code = reason.code;
    failure.text =
        "Command '" + command_for_display(program, arguments) + "' could not be started: " + reason.text;
    failure.kind = CommandFailure::Kind::not_started;
    return failure;
}

CommandResult command_ended(const std::string& program, const std::vector<std::string>& arguments,
                            int exit_status) {
    if (exit_status == 0) {
        return {};
    }
    CommandFailure failure;
    // Windows exit codes are unsigned; those such as 0xC0000005 arrive here as negative numbers.
    failure.code = static_cast<std::uint32_t>(exit_status);
    failure.text = "Command '" + command_for_display(program, arguments) +
                   "' returned non-zero exit status " + std::to_string(exit_status) + ".";
    failure.kind = CommandFailure::Kind::failed;
    failure.exit_status = exit_status;
    return failure;
}

CommandFailure command_killed(const std::string& program, const std::vector<std::string>& arguments,
                              int signal_number) {
    CommandFailure failure;
    failure.code = 128 + static_cast<std::uint32_t>(signal_number);
    failure.text = "Command '" + command_for_display(program, arguments) + "' died with signal " +
                   std::to_string(signal_number) + ".";
    failure.kind = CommandFailure::Kind::failed;
    failure.exit_status = -signal_number;
    return failure;
}

}  // namespace platform
