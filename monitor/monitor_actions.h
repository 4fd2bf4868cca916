#pragma once

#include "core/time/clock.h"
#include "core/time/timers.h"
#include "platform/system_actions.h"

namespace monitor {

// The system actions the monitor program performs: the platform's own in `Ravik`. The end-to-end tests
// build a twin of the program that links a recording stand-in in their place, so that no test ever locks,
// suspends or powers off the machine that runs it.
platform::SystemActions& monitor_system_actions();

// The clock and timers the monitor runs on.
struct MonitorTime {
    core::Clock& clock;
    core::Timers& timers;
};
// The system's clock and the event loop's timers in `Ravik`; the test twin may run them faster, so that
// minutes of the monitor's time pass in seconds.
MonitorTime monitor_time(core::Clock& system_clock, core::Timers& event_loop_timers);

}  // namespace monitor
