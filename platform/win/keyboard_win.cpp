#include "platform/keyboard.h"

#include <windows.h>

namespace platform {

std::optional<bool> control_key_down() {
    // The high bit: the key is down now.
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace platform
