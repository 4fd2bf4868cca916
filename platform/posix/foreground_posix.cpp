#include "platform/foreground.h"

namespace platform {

void bring_to_foreground(std::uintptr_t) {}

void release_topmost(std::uintptr_t) {}

std::optional<bool> is_topmost(std::uintptr_t) {
    return std::nullopt;
}

}  // namespace platform
