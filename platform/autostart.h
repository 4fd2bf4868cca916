#pragma once

#include <optional>
#include <string>

#include "platform/result.h"

namespace platform {

// Why the autostart entry could not be changed: the system's error, and whether access was refused.
struct AutostartFailure : SystemError {
    bool access_denied = false;
};
using AutostartStatus = Result<void, AutostartFailure>;

// The command the system runs when the user logs in, registered under a name.
// Windows: the REG_SZ value <name> of HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run; the
// key is opened, never created. Linux: the XDG autostart entry <name>.desktop in $XDG_CONFIG_HOME/autostart
// (else ~/.config/autostart) with Type=Application, Name=<title> and Exec=<command>, written aside and moved
// into place.
// The user can switch an entry off without removing it: Windows' start-up switch (Task Manager, Settings)
// marks the value disabled under ...\Explorer\StartupApproved\Run; the desktop's start-up settings write
// Hidden=true (or X-GNOME-Autostart-enabled=false) into the entry. Such an entry reads as none, and
// writing it switches it on again.
class Autostart {
  public:
    virtual ~Autostart() = default;
    // The registered command; nothing when there is none, it is not text, it cannot be read, or it is
    // switched off.
    virtual std::optional<std::string> read_command(const std::string& name) = 0;
    virtual AutostartStatus write_command(const std::string& name, const std::string& title,
                                          const std::string& command) = 0;
    // Succeeds also when nothing is registered under the name.
    virtual AutostartStatus remove(const std::string& name) = 0;
};

Autostart& system_autostart();

}  // namespace platform
