#pragma once

#include <optional>
#include <string>

#include "platform/input_desktop.h"

struct sd_bus;

namespace platform::posix {

// Whether this login session is behind the lock screen, as logind's LockedHint of the session tells.
// The session is XDG_SESSION_ID when that is set, otherwise the one logind names for this process. The
// connection to the system bus and the session's object path are kept between readings, so that a
// reading is one call; after any failure both are dropped and the next reading starts afresh.
class LogindLockState {
  public:
    LogindLockState() = default;
    ~LogindLockState();
    LogindLockState(const LogindLockState&) = delete;
    LogindLockState& operator=(const LogindLockState&) = delete;

    // No bus, no session or any failed call: undetermined.
    InputDesktopState read();
    // The session's State ("online", "active", "closing"); empty when logind knows the session no more;
    // none when logind cannot be asked.
    std::optional<std::string> session_state();

  private:
    bool connect();
    bool find_session();
    void reset();

    sd_bus* bus_ = nullptr;
    std::string session_path_;
};

}  // namespace platform::posix
