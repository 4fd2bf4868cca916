#pragma once

#include <cstdint>

namespace platform {

// Brings a top-level window (its native id) to the foreground with the keyboard focus, also when another
// program has the focus. Windows refuses a plain request from a background process, so the Windows version
// briefly attaches to the input of the foreground thread. Elsewhere the toolkit's own activation suffices.
void bring_to_foreground(std::uintptr_t native_window);

}  // namespace platform
