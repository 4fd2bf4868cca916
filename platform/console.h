#pragma once

#include <string_view>

namespace platform {

// Writes one diagnostic line at once, for whoever runs a program from a terminal or captures its output.
// Linux: to standard output, flushed at once. Windows, where the programs have no console of their own: to
// the output their starter redirected (a file or pipe gets UTF-8, as on Linux), else to the console of the
// program that started them when there is one (held only while the line is written, so that closing that
// window does not end the program), and always to the debugger (OutputDebugStringW, seen in a debugger or
// DebugView).
void console_line(std::string_view line);

}  // namespace platform
