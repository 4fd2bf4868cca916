#pragma once

#include "platform/result.h"

namespace platform {

// Looks up the system functions the monitor needs (on Windows: the mutex functions of kernel32,
// LockWorkStation, OpenInputDesktop, SwitchDesktop and CloseDesktop of user32). Fails when one is missing;
// the monitor then cannot run.
Status bind_system_functions();

}  // namespace platform
