#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Brings a top-level window (its native id) to the foreground with the keyboard focus, also when another
// program has the focus. Windows refuses a plain request from a background process, so the Windows version
// briefly attaches to the input of the foreground thread. Elsewhere the toolkit's own activation suffices.
void bring_to_foreground(std::uintptr_t native_window);

// Lets a window that was kept above all others (topmost) be stacked as usual again, whatever the toolkit
// did about it: on Windows only a restacking takes the topmost mark away (a change of the window's style
// does not), and its owner keeps its place. Elsewhere the toolkit's own change suffices.
void release_topmost(std::uintptr_t native_window);

// Whether the system keeps the window above all others; nothing when the system cannot say (no such
// window, or a system without the notion).
std::optional<bool> is_topmost(std::uintptr_t native_window);

}  // namespace platform
