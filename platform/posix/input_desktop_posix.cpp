#include "platform/input_desktop.h"

namespace platform {

InputDesktopState input_desktop_state() {
    return InputDesktopState::unlocked;
}

}  // namespace platform
