#include "settings/monitor_handoff.h"

#include <utility>

namespace settings {

MonitorHandoff::MonitorHandoff(core::Timers& timers, bool from_monitor, std::function<bool()> launch_monitor)
    : timers_(timers), from_monitor_(from_monitor), launch_monitor_(std::move(launch_monitor)) {}

MonitorHandoff::~MonitorHandoff() {
    stop_grace_period();
}

void MonitorHandoff::start_grace_period() {
    if (!from_monitor_) {
        return;
    }
    stop_grace_period();
    grace_timer_ = timers_.start_once(RAVIK_UNLOCK_SETTINGS_GRACE, [this] { grace_period_over(); });
}

void MonitorHandoff::stop_grace_period() {
    if (grace_timer_) {
        timers_.cancel(*grace_timer_);
        grace_timer_.reset();
    }
}

void MonitorHandoff::restart_monitor() {
    stop_grace_period();
    if (!from_monitor_) {
        return;
    }
    launch_monitor_();
    from_monitor_ = false;
}

void MonitorHandoff::forget() {
    from_monitor_ = false;
    stop_grace_period();
}

// A start that fails leaves the hand-off for the close of the window to try again.
void MonitorHandoff::grace_period_over() {
    grace_timer_.reset();
    if (from_monitor_ && launch_monitor_()) {
        from_monitor_ = false;
    }
}

}  // namespace settings
