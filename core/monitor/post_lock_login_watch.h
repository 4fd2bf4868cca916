#pragma once

#include <optional>

#include "core/monitor/desktop_state.h"
#include "core/monitor/login_grace_period.h"
#include "core/monitor/monitor_duties.h"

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

    explicit PostLockLoginWatch(LoginGracePeriod& grace) : grace_(grace) {}

    // Starts the watch at the lock's time; a pending login grace is dropped.
    void begin(LocalDateTime lock_time) override;
    // Ends the watch; the login grace is left alone.
    void clear() override;
    // Judges the tick's reading of the desktop: true while the tick must wait.
    bool defer(const TickSnapshot& tick, bool restricted) override;

    bool watching() const { return watching_; }
    bool seen_locked() const { return seen_locked_; }
    std::optional<LocalDateTime> started_at() const { return started_at_; }

  private:
    // The watch ends; gives whether a login grace now holds the tick back.
    bool end_with_grace_decision(const TickSnapshot& tick, bool restricted);

    LoginGracePeriod& grace_;
    bool watching_ = false;
    bool seen_locked_ = false;
    std::optional<LocalDateTime> started_at_;
};

}  // namespace core
