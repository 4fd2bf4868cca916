#include "platform/keyboard.h"

namespace platform {

std::optional<bool> control_key_down() {
    return std::nullopt;
}

}  // namespace platform
