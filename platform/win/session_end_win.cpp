#include "platform/session_end.h"

#include <windows.h>

namespace platform {

bool is_session_end_message(const void* native_message) {
    const auto* message = static_cast<const MSG*>(native_message);
    return message != nullptr && message->message == WM_ENDSESSION && message->wParam != FALSE;
}

int termination_signal_descriptor() {
    return -1;
}

void drain_termination_signals() {}

bool login_session_closing() {
    return false;
}

}  // namespace platform
