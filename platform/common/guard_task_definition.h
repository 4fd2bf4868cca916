#pragma once

#include <string>
#include <string_view>

namespace platform {

// The guard's task in the Task Scheduler's root folder, one per user: "\Ravik guard (<user name>)". Every
// account of the PC (each child's) has its own, which the other accounts may neither change nor remove.
inline constexpr const char* GUARD_TASK_NAME = "Ravik guard";

// The task's name for the user of this logon name (%USERNAME%, which the uninstaller reads too); the bare
// GUARD_TASK_NAME when the name is not known.
std::string guard_task_name(std::string_view user_name);

// What the guard's task definition is made of. All text is UTF-8.
struct GuardTask {
    std::string user;               // the account it runs for, as "DOMAIN\name"
    std::string program;            // the monitor's full path
    std::string working_directory;  // the folder it starts in (the monitor's folder)
    std::string start_boundary;     // from when the minute trigger counts: local time "YYYY-MM-DDTHH:MM:SS"
};

// The task's definition in the Task Scheduler's XML form (schema version 1.2), as ITaskFolder::RegisterTask
// and `schtasks /create /xml` take it: a logon trigger for the user and a trigger that repeats every minute
// without end (PT1M, no duration); the user's own interactive token, least privilege ("run only when the
// user is logged on", no password, no elevation); hidden, IgnoreNew for a start while the task's monitor
// still runs, no time limit (PT0S), started and kept on batteries, normal priority (5; a task's default, 7,
// is below normal); one exec action, the program's path in double quotes as the Task Scheduler's own
// window writes it. Text is escaped for XML.
std::string guard_task_xml(const GuardTask& task);

// The path an exec action's command names: the command without the double quotes around it, if any.
std::string_view exec_command_path(std::string_view command);

}  // namespace platform
