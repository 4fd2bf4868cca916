#pragma once

#include <optional>
#include <string>

#include "platform/input_desktop.h"

struct sd_bus;

namespace platform::posix {

// Whether this login session is behind the lock screen, as logind's LockedHint of the session tells.
// The session is XDG_SESSION_ID when that is set, otherwise the one logind names for this process, otherwise
// (a process started by the user's service manager, outside every session, as the guard starts the monitor)
// the user's graphical session. The connection to the system bus and the session's object path are kept
// between readings, so that a reading is one call; after any failure both are dropped and the next reading
// starts afresh.
class LogindLockState {
  public:
    LogindLockState() = default;
    ~LogindLockState();
    LogindLockState(const LogindLockState&) = delete;
    LogindLockState& operator=(const LogindLockState&) = delete;

    // No bus, no session or any failed call: undetermined.
    InputDesktopState read();
    // The session's State ("online", "active", "closing"); none when logind cannot be asked or knows no
    // session for this process.
    std::optional<std::string> session_state();

  private:
    bool connect();
    bool find_session();
    bool find_display_session();
    void reset();

    sd_bus* bus_ = nullptr;
    std::string session_path_;
};

}  // namespace platform::posix
