/*
 * Hands out the platform's system actions and pairs the given clock and timers unchanged.
 */
#include "monitor/monitor_actions.h"

namespace monitor {

platform::SystemActions& monitor_system_actions() {
    return platform::system_actions();
}

MonitorTime monitor_time(core::Clock& system_clock, core::Timers& event_loop_timers) {
    return {system_clock, event_loop_timers};
}

}  // namespace monitor
