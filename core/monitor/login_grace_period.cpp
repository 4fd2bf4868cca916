/*
 * Holds the end of the login grace. start sets it from settings.login_grace. active tests it on
 * restricted ticks and drops a grace that has ended or been switched off. start_if_restricted is
 * the entry used when the user returns after a lock.
 */
#include "core/monitor/login_grace_period.h"

namespace core {

void LoginGracePeriod::start(LocalDateTime now, const MonitorSettings& settings) {
    // The configured length is converted to the clock's duration. For example, a 30 s grace
    // started at 12:00:00 lasts through 12:00:29.x, since active compares with <.
    until_ = now + std::chrono::duration_cast<LocalDateTime::duration>(settings.login_grace);
}

void LoginGracePeriod::initialize_at_startup(LocalDateTime now, const MonitorSettings& settings,
                                             bool restricted) {
    if (!settings.login_grace_enabled) {
        // With the grace on but no restriction, until_ is left as it was.
        until_.reset();
        return;
    }
    if (restricted) {
        start(now, settings);
    }
}

bool LoginGracePeriod::start_if_restricted(const TickSnapshot& tick, bool restricted) {
    if (tick.settings.login_grace_enabled && restricted) {
        start(tick.now, tick.settings);
        return true;
    }
    return false;
}

bool LoginGracePeriod::active(const TickSnapshot& tick) {
    if (!until_) {
        return false;
    }
    if (tick.settings.login_grace_enabled && tick.now < *until_) {
        return true;
    }
    // Resetting means until() reads empty and later calls return early.
    until_.reset();
    return false;
}

}  // namespace core
