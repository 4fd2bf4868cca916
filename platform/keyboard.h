#pragma once

#include <optional>

namespace platform {

// Whether the Ctrl key is held down at this moment. Windows asks GetAsyncKeyState; Linux cannot tell
// without the window system and gives nothing (the Qt layer asks the window system there).
std::optional<bool> control_key_down();

}  // namespace platform
