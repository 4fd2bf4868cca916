#include "platform/session_identity.h"

#include <systemd/sd-login.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

std::string boot_id() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

// The session XDG_SESSION_ID names, else this process's, else (started by the user's service manager outside
// every session, as the guard starts the monitor) the user's graphical session; empty when none is known.
std::string login_session() {
    if (const char* id = std::getenv("XDG_SESSION_ID"); id != nullptr && *id != '\0') {
        return id;
    }
    char* session = nullptr;
    if ((sd_pid_get_session(0, &session) < 0 || session == nullptr) &&
        (sd_uid_get_display(getuid(), &session) < 0 || session == nullptr)) {
        return {};
    }
    std::string id(session);
    std::free(session);  // NOLINT(cppcoreguidelines-no-malloc): sd-login hands over a malloc'd text
    return id;
}

}  // namespace

SessionIdentity current_session_identity() {
    return {boot_id(), login_session()};
}

}  // namespace platform
