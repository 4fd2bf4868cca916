#pragma once

#include <functional>
#include <optional>

#include "core/monitor/desktop_state.h"
#include "core/monitor/login_grace_period.h"
#include "core/monitor/monitor_duties.h"
#include "core/time/clock.h"

namespace core {

// After the monitor has locked the desktop, every tick waits until the user is back at an unlocked desktop;
// otherwise a new countdown would open on the lock screen at once. When the user is back (or the desktop
// cannot be read for long enough) the login grace decides whether the restriction waits a little longer.
class PostLockLoginWatch final : public PostLockWatch {
  public:
    // An unlocked reading this soon after the lock, before any locked one, comes before the lock screen.
    static constexpr double POST_LOCK_LOGIN_TRANSITION_SECONDS = 3.0;
    // Readings that say nothing end the watch this long after the lock.
    static constexpr double POST_LOCK_LOGIN_WATCH_TIMEOUT_SECONDS = 300.0;

    PostLockLoginWatch(const Clock& clock, std::function<DesktopState()> desktop_state,
                       LoginGracePeriod& grace);

    // Starts the watch at the clock's time; a pending login grace is dropped.
    void begin() override { begin(clock_.now()); }
    void begin(LocalDateTime lock_time);
    // Ends the watch; the login grace is left alone.
    void clear() override;
    // Reads the desktop once: true while the tick must wait.
    bool defer(LocalDateTime now) override;

    bool watching() const { return watching_; }
    bool seen_locked() const { return seen_locked_; }
    std::optional<LocalDateTime> started_at() const { return started_at_; }

  private:
    // The watch ends; gives whether a login grace now holds the tick back.
    bool end_with_grace_decision(LocalDateTime now);

    const Clock& clock_;
    std::function<DesktopState()> desktop_state_;
    LoginGracePeriod& grace_;
    bool watching_ = false;
    bool seen_locked_ = false;
    std::optional<LocalDateTime> started_at_;
};

}  // namespace core
