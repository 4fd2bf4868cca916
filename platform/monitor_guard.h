#pragma once

#include <filesystem>

#include "platform/result.h"

namespace platform {

// The system scheduler's entry, of the user running the program, that starts the monitor again within about
// a minute of its end while the entry is in place (a second monitor ends at once, so a start while one runs
// does no harm). Not a lock against the user: they may remove their own entry, as they may their autostart.
// Windows: the task "\Ravik guard" of the Task Scheduler (win/monitor_guard_win.cpp). Linux: the systemd
// user units ravik-guard.timer and ravik-guard.service (posix/systemd_monitor_guard.h).
class MonitorGuard {
  public:
    virtual ~MonitorGuard() = default;
    // Whether the entry is in place for `program`: it exists, runs that program and is enabled.
    virtual bool installed(const std::filesystem::path& program) = 0;
    // Puts the entry in place (replacing an earlier one) to run `program`, a full path.
    virtual Status install(const std::filesystem::path& program) = 0;
    // Takes the entry away; a monitor it started goes on running. Succeeds also when there is none.
    virtual Status remove() = 0;
};

MonitorGuard& system_monitor_guard();

}  // namespace platform
