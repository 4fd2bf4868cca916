#pragma once

namespace platform {

// Looks up the system functions the monitor needs (on Windows: the mutex functions of kernel32,
// LockWorkStation, OpenInputDesktop, SwitchDesktop and CloseDesktop of user32). False when one is missing;
// the monitor then cannot run.
bool bind_system_functions();

}  // namespace platform
