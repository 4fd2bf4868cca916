#include "platform/input_desktop.h"

#include "platform/posix/logind_lock_state.h"

namespace platform {

InputDesktopState input_desktop_state() {
    static posix::LogindLockState session;
    return session.read();
}

}  // namespace platform
