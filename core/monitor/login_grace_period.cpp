#include "core/monitor/login_grace_period.h"

namespace core {

bool LoginGracePeriod::enabled() const {
    return hooks_.settings().login_grace_enabled;
}

std::int64_t LoginGracePeriod::seconds() const {
    return login_grace_seconds_in_use(hooks_.settings().login_grace_seconds);
}

void LoginGracePeriod::start(LocalDateTime now) {
    until_ = add_seconds(now, static_cast<double>(seconds()));
}

void LoginGracePeriod::initialize_at_startup(LocalDateTime now) {
    if (!enabled()) {
        until_.reset();
        return;
    }
    start_if_restricted(now);
}

bool LoginGracePeriod::start_if_restricted(LocalDateTime now) {
    if (enabled() && hooks_.restriction_applies(now)) {
        start(now);
        return true;
    }
    return false;
}

bool LoginGracePeriod::active(LocalDateTime now) {
    if (!until_) {
        return false;
    }
    if (enabled() && now < *until_) {
        return true;
    }
    until_.reset();
    return false;
}

}  // namespace core
