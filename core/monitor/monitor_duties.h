#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/monitor/tick_snapshot.h"
#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// The duties the monitor's tick consults. Each takes what the tick knows and gives back what it decided;
// none calls back into the tick. The monitor has one of each; tests stand in for them.

// Refreshes the holiday calendar from the holiday file the settings name, silently.
class HolidaySource {
  public:
    virtual ~HolidaySource() = default;
    virtual void reload(const std::string& holiday_file, HolidayCalendar& calendar) = 0;
};

// What a look at the administrator override found.
struct OverrideCheck {
    bool active = false;
    // The end of the override in force, while one is.
    std::optional<LocalDateTime> until;
    // The end of an override found over by this look: time up to it was under the override.
    std::optional<LocalDateTime> ended_at;
};

// An administrator override: while it lasts every tick only re-arms.
class AdminOverride {
  public:
    virtual ~AdminOverride() = default;
    // Whether an override lasts at `now`; one found over is cleared.
    virtual OverrideCheck check(LocalDateTime now) = 0;
    // Puts an override in force until `end` (exclusive) and stores it; false when it could not be stored.
    virtual bool set(LocalDateTime end, std::string_view mode) = 0;
    // Ends the override and deletes its file.
    virtual void clear() = 0;
};

// After a lock, ticks wait until the user is back at an unlocked desktop.
class PostLockWatch {
  public:
    virtual ~PostLockWatch() = default;
    virtual void begin(LocalDateTime lock_time) = 0;
    virtual void clear() = 0;
    // True while the tick must wait. When the user is back and `restricted`, a login grace may start.
    virtual bool defer(const TickSnapshot& tick, bool restricted) = 0;
};

// Use of the PC outside the rule windows, against the day's allowance.
class UsageAccounting {
  public:
    virtual ~UsageAccounting() = default;
    // Counts the time since the last accounted point up to the tick's moment, where the tick says it can
    // be use of the PC, and moves the point there.
    virtual void account_until(const TickSnapshot& tick) = 0;
    // Moves the point to `moment` without counting anything (a time skip, an override).
    virtual void write_off_until(LocalDateTime moment) = 0;
    // Whether the day's allowance is spent at the tick's moment; never while a rule window is open.
    virtual bool limit_reached(const TickSnapshot& tick) const = 0;
    // The use known for `date`: the larger of the file's total at its last reading and this run's.
    virtual std::chrono::seconds used_on(LocalDate date) const = 0;
};

// The login grace: a restriction waits while it lasts.
class LoginGrace {
  public:
    virtual ~LoginGrace() = default;
    // Asked only when a restriction applies; a grace found over, or switched off, is ended.
    virtual bool active(const TickSnapshot& tick) = 0;
    virtual void clear() = 0;
};

}  // namespace core
