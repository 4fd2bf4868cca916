#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/autostart.h"

namespace core {

// The monitor started at login: the name of its entry (the Run key's value on Windows) and its title.
inline constexpr std::string_view AUTOSTART_VALUE_NAME = "RavikApp";
inline constexpr std::string_view AUTOSTART_TITLE = "Ravik";

// A path normalised as text: with `separator` '\\' forward slashes become backslashes; repeated separators
// collapse; "." and ".." parts are resolved without looking at the disk (".." above the root is dropped).
// A drive ("C:") or a network share's leading "\\" is kept. An empty result is ".".
std::string normalise_path_text(std::string_view path, char separator);
// The same with this system's separator.
std::string normalise_path_text(std::string_view path);

// The monitor's program in the settings program's folder (both are installed side by side).
std::filesystem::path monitor_program_in(const std::filesystem::path& folder);

// What the entry holds for `monitor_program`: its normalised path in double quotes, no arguments.
std::string autostart_command(const std::filesystem::path& monitor_program);

// Whether `command` starts `monitor_program`: double quotes stripped at both ends, normalised, compared
// in lower case. Anything else (arguments, another folder, nothing) is no.
bool autostart_points_at(const std::optional<std::string>& command,
                         const std::filesystem::path& monitor_program);

// An error box for a change of the entry that failed.
struct AutostartProblem {
    std::string title;
    std::string text;
};

// Registers `monitor_program` (on) or removes the entry (off; a missing entry is fine).
std::optional<AutostartProblem> apply_autostart(platform::Autostart& autostart, bool on,
                                                const std::filesystem::path& monitor_program);

// Whether the entry starts this installation's monitor.
bool autostart_is_on(platform::Autostart& autostart, const std::filesystem::path& monitor_program);

}  // namespace core
