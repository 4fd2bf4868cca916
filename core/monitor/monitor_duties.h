#pragma once

#include <string_view>

#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// The duties of the monitor's tick that come with their own features. Each has an inactive default here,
// so that the tick runs whole today; a feature replaces the default with a class of its own.

// Refreshes the holiday calendar from the holiday file, silently. Inactive: no holidays.
class HolidaySource {
  public:
    virtual ~HolidaySource() = default;
    virtual void reload(HolidayCalendar& /*calendar*/) {}
};

// An administrator override: while it lasts every tick only re-arms. Inactive: never active.
class AdminOverride {
  public:
    virtual ~AdminOverride() = default;
    // True while an override lasts; at its end it is cleared and this gives false.
    virtual bool active(LocalDateTime /*now*/) { return false; }
    // Puts an override in force until `end` (exclusive) and stores it; false when it could not be stored.
    virtual bool set(LocalDateTime /*end*/, std::string_view /*mode*/) { return false; }
    // Ends the override and deletes its file.
    virtual void clear() {}
};

// After a lock, ticks wait until the user is back at an unlocked desktop. Inactive: never waits.
class PostLockWatch {
  public:
    virtual ~PostLockWatch() = default;
    virtual void begin() {}
    virtual void clear() {}
    // True while the tick must wait; may start a login grace on the way.
    virtual bool defer(LocalDateTime /*now*/) { return false; }
};

// Use of the PC outside the rule windows, against the day's allowance. Inactive: nothing is counted and
// the allowance is never spent.
class UsageAccounting {
  public:
    virtual ~UsageAccounting() = default;
    // Counts the time since the last accounted point, where it counts, and moves the point to `now`.
    virtual void account_until(LocalDateTime /*now*/) {}
    // Moves the point to `now` without counting anything (a time skip, an override).
    virtual void write_off_until(LocalDateTime /*now*/) {}
    // Asked only when no rule window covers `now`.
    virtual bool limit_reached(LocalDateTime /*now*/) const { return false; }
};

// The login grace: a restriction waits while it lasts. Inactive: never active.
class LoginGrace {
  public:
    virtual ~LoginGrace() = default;
    // Asked only when a restriction applies; a grace found over is ended.
    virtual bool active(LocalDateTime /*now*/) { return false; }
    virtual void clear() {}
};

}  // namespace core
