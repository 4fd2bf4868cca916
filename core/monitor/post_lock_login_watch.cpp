#include "core/monitor/post_lock_login_watch.h"

namespace core {

PostLockLoginWatch::PostLockLoginWatch(const Clock& clock, std::function<DesktopState()> desktop_state,
                                       LoginGracePeriod& grace)
    : clock_(clock), desktop_state_(std::move(desktop_state)), grace_(grace) {}

void PostLockLoginWatch::begin(LocalDateTime lock_time) {
    watching_ = true;
    seen_locked_ = false;
    started_at_ = lock_time;
    grace_.clear();
}

void PostLockLoginWatch::clear() {
    watching_ = false;
    seen_locked_ = false;
    started_at_.reset();
}

bool PostLockLoginWatch::end_with_grace_decision(LocalDateTime now) {
    clear();
    return grace_.start_if_restricted(now);
}

bool PostLockLoginWatch::defer(LocalDateTime now) {
    if (!watching_) {
        return false;
    }
    const DesktopState state = desktop_state_();
    const double elapsed = started_at_ ? seconds_between(now, *started_at_) : 0.0;
    switch (state) {
        case DesktopState::locked:
            seen_locked_ = true;
            return true;
        case DesktopState::unlocked:
            if (seen_locked_ || elapsed >= POST_LOCK_LOGIN_TRANSITION_SECONDS) {
                return end_with_grace_decision(now);
            }
            return true;
        case DesktopState::undetermined:
            if (elapsed < POST_LOCK_LOGIN_WATCH_TIMEOUT_SECONDS) {
                return true;
            }
            return end_with_grace_decision(now);
    }
    return true;
}

}  // namespace core
