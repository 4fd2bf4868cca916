#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Windows passes a program its arguments as one command line that the program splits again
// (CommandLineToArgvW and the C runtime). These build such a line so that every argument arrives
// unchanged, and split one the same way (the Linux shell stand-in uses that for its parameters).

// One argument, quoted only when it needs to be: blanks, tabs, line ends, double quotes or empty.
std::string quote_windows_argument(std::string_view argument);

// The program name as the first word of a command line: in double quotes when it holds blanks or is
// empty. The first word knows no backslash escapes, so it cannot hold a double quote.
std::string quote_windows_program(std::string_view program);

// The full command line: program followed by its quoted arguments, separated by single blanks.
std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments);

// Splits arguments as CommandLineToArgvW splits everything after the program name: blanks and tabs
// separate, double quotes group, 2n backslashes before a quote give n backslashes, 2n+1 give n and a
// literal quote, and a third quote in a row gives a literal quote.
std::vector<std::string> split_windows_arguments(std::string_view text);

}  // namespace platform
