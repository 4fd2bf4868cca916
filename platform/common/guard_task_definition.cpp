#include "platform/common/guard_task_definition.h"

namespace platform {
namespace {

std::string xml_text(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string guard_task_xml(const GuardTask& task) {
    const std::string user = xml_text(task.user);
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
           "<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\n"
           "  <RegistrationInfo>\n"
           "    <Description>Starts the Ravik monitor again within a minute of its end.</Description>\n"
           "  </RegistrationInfo>\n"
           "  <Triggers>\n"
           "    <LogonTrigger>\n"
           "      <Enabled>true</Enabled>\n"
           "      <UserId>" +
           user +
           "</UserId>\n"
           "    </LogonTrigger>\n"
           "    <TimeTrigger>\n"
           "      <Repetition>\n"
           "        <Interval>PT1M</Interval>\n"
           "        <StopAtDurationEnd>false</StopAtDurationEnd>\n"
           "      </Repetition>\n"
           "      <StartBoundary>" +
           xml_text(task.start_boundary) +
           "</StartBoundary>\n"
           "      <Enabled>true</Enabled>\n"
           "    </TimeTrigger>\n"
           "  </Triggers>\n"
           "  <Principals>\n"
           "    <Principal id=\"Author\">\n"
           "      <UserId>" +
           user +
           "</UserId>\n"
           "      <LogonType>InteractiveToken</LogonType>\n"
           "      <RunLevel>LeastPrivilege</RunLevel>\n"
           "    </Principal>\n"
           "  </Principals>\n"
           "  <Settings>\n"
           "    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>\n"
           "    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\n"
           "    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\n"
           "    <Enabled>true</Enabled>\n"
           "    <Hidden>true</Hidden>\n"
           "    <ExecutionTimeLimit>PT0S</ExecutionTimeLimit>\n"
           "    <Priority>5</Priority>\n"
           "  </Settings>\n"
           "  <Actions Context=\"Author\">\n"
           "    <Exec>\n"
           "      <Command>\"" +
           xml_text(task.program) +
           "\"</Command>\n"
           "      <WorkingDirectory>" +
           xml_text(task.working_directory) +
           "</WorkingDirectory>\n"
           "    </Exec>\n"
           "  </Actions>\n"
           "</Task>\n";
}

std::string guard_task_name(std::string_view user_name) {
    return user_name.empty() ? std::string(GUARD_TASK_NAME)
                             : std::string(GUARD_TASK_NAME) + " (" + std::string(user_name) + ")";
}

std::string_view exec_command_path(std::string_view command) {
    if (command.size() >= 2 && command.front() == '"' && command.back() == '"') {
        return command.substr(1, command.size() - 2);
    }
    return command;
}

}  // namespace platform
