#pragma once

#include <string>

namespace platform {

// Which boot of the machine and which logon session this process runs in: texts that stay the same for the
// life of the boot and of the session, and differ from those of any other. Empty when the system cannot say.
struct SessionIdentity {
    std::string boot;
    std::string session;
};

// Linux: the kernel's random boot id (/proc/sys/kernel/random/boot_id) and the logind session
// (XDG_SESSION_ID, else the session logind names for this process). Windows: the moment of the boot, the
// system time less the tick count, to the minute (a change of the clock moves it), and the logon session's
// LUID from the process token.
SessionIdentity current_session_identity();

}  // namespace platform
