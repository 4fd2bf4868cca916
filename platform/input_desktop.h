#pragma once

namespace platform {

enum class InputDesktopState { unlocked, locked, undetermined };

// Whether the user's desktop takes input now or the lock screen has it.
// Windows: the input desktop is opened with DESKTOP_SWITCHDESKTOP; when switching to it succeeds it is the
// user's own (unlocked), when it fails the secure desktop of the lock screen has the input (locked); a
// desktop that cannot be opened is undetermined. Linux: logind's LockedHint of this login session; no
// system bus, no session or a failed call is undetermined.
InputDesktopState input_desktop_state();

}  // namespace platform
