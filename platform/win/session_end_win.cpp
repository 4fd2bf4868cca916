#include "platform/session_end.h"

#include <windows.h>

namespace platform {

// A logoff or shutdown that goes ahead. A program closed on its own by the Restart Manager (an installer, or
// any program of the user's asking it) gets the same message marked ENDSESSION_CLOSEAPP: no session ends
// then.
bool is_session_end_message(const void* native_message) {
    const auto* message = static_cast<const MSG*>(native_message);
    return message != nullptr && message->message == WM_ENDSESSION && message->wParam != FALSE &&
           (static_cast<DWORD>(message->lParam) & ENDSESSION_CLOSEAPP) == 0;
}

int termination_signal_descriptor() {
    return -1;
}

void drain_termination_signals() {}

bool login_session_closing() {
    return false;
}

}  // namespace platform
