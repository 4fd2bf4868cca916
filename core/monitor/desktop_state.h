#pragma once

namespace core {

// What the system says about the user's desktop: in use, behind the lock screen, or no answer (the
// system cannot be asked, or its answer failed).
enum class DesktopState { unlocked, locked, undetermined };

}  // namespace core
