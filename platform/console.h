#pragma once

#include <string_view>

namespace platform {

// Writes one diagnostic line to standard output and flushes it at once. The programs have no console
// window; the lines serve whoever runs them from a terminal or captures their output.
void console_line(std::string_view line);

}  // namespace platform
