#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The parts of the desktop-entry format (the files of XDG autostart) that the autostart entry needs.

// A string value as written after "key=": a backslash becomes "\\" (the general escape rule of string
// values). Line breaks are the caller's to refuse.
std::string escape_desktop_string(std::string_view text);
// The way back: "\\", "\s", "\n", "\t", "\r" stand for a backslash, blank, line feed, tab and carriage
// return; any other backslash stays as it is.
std::string unescape_desktop_string(std::string_view value);

// The value of an Exec key that runs `arguments` (the program first): each argument in double quotes, in
// which a double quote, backtick, dollar sign and backslash get a backslash before them; every "%" doubled
// (a "%" starts a field code); then the general escape rule, so that a backslash inside an argument is
// written as four.
std::string desktop_exec_value(const std::vector<std::string>& arguments);
// The arguments of an Exec value: escapes undone, blanks and tabs outside double quotes separate, quoting
// undone, "%%" read as "%" (other field codes are left as they are). Nothing for an unterminated quote or
// a value without arguments.
std::optional<std::vector<std::string>> parse_desktop_exec(std::string_view value);

// The keys of the "[Desktop Entry]" group as they are written (value not unescaped, blanks around "="
// dropped), the first of a key that occurs twice; lines may end in CR LF. Comments, other groups and lines
// without "=" are skipped.
std::map<std::string, std::string, std::less<>> desktop_entry_keys(std::string_view content);

// A boolean value: "true" or "false" (also "1" and "0", as the desktops take them); nothing otherwise.
std::optional<bool> desktop_boolean(std::string_view value);

}  // namespace platform
