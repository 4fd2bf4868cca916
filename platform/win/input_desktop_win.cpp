#include "platform/input_desktop.h"

#include <windows.h>

namespace platform {

InputDesktopState input_desktop_state() {
    const HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_SWITCHDESKTOP);
    if (desktop == nullptr) {
        return InputDesktopState::undetermined;
    }
    const bool switched = SwitchDesktop(desktop) != FALSE;
    CloseDesktop(desktop);
    return switched ? InputDesktopState::unlocked : InputDesktopState::locked;
}

}  // namespace platform
