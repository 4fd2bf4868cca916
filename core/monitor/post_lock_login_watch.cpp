/*
 * Runs the watch after the monitor locks the desktop. begin starts it at the lock's time. defer
 * judges each tick's desktop reading and keeps the tick waiting until the user is judged back.
 * end_with_grace_decision then stops the watch and asks the shared LoginGracePeriod whether a
 * grace now starts.
 */
#include "core/monitor/post_lock_login_watch.h"

namespace core {

void PostLockLoginWatch::begin(LocalDateTime lock_time) {
    watching_ = true;
    seen_locked_ = false;
    started_at_ = lock_time;
    // A grace from before the lock does not carry past it.
    grace_.clear();
}

void PostLockLoginWatch::clear() {
    watching_ = false;
    seen_locked_ = false;
    started_at_.reset();
}

bool PostLockLoginWatch::end_with_grace_decision(const TickSnapshot& tick, bool restricted) {
    clear();
    return grace_.start_if_restricted(tick, restricted);
}

bool PostLockLoginWatch::defer(const TickSnapshot& tick, bool restricted) {
    if (!watching_) {
        return false;
    }
    const LocalDateTime now = tick.now;
    const DesktopState state = tick.desktop;
    // A watch without a start time counts as zero seconds elapsed.
    const double elapsed = started_at_ ? seconds_between(now, *started_at_) : 0.0;
    switch (state) {
        case DesktopState::locked:
            seen_locked_ = true;
            return true;
        case DesktopState::unlocked:
            // For example, an unlocked reading 2 s after the lock, with no locked reading yet,
            // keeps waiting. At 3 s, or after any locked reading, the watch ends.
            if (seen_locked_ || elapsed >= POST_LOCK_LOGIN_TRANSITION_SECONDS) {
                return end_with_grace_decision(tick, restricted);
            }
            return true;
        case DesktopState::undetermined:
            // Unreadable states keep the tick waiting for up to 300 s after the lock, then end the
            // watch as if the user were back.
            if (elapsed < POST_LOCK_LOGIN_WATCH_TIMEOUT_SECONDS) {
                return true;
            }
            return end_with_grace_decision(tick, restricted);
    }
    // Only a value outside the enum reaches here, and it waits.
    return true;
}

}  // namespace core
