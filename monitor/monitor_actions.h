#pragma once

#include "platform/system_actions.h"

namespace monitor {

// The system actions the monitor program performs: the platform's own in `Ravik`. The end-to-end tests
// build a twin of the program that links a recording stand-in in their place, so that no test ever locks,
// suspends or powers off the machine that runs it.
platform::SystemActions& monitor_system_actions();

}  // namespace monitor
