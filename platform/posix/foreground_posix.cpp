#include "platform/foreground.h"

namespace platform {

void bring_to_foreground(std::uintptr_t) {}

}  // namespace platform
