#pragma once

namespace platform {

// How the end of the logon session reaches the monitor, so that it can tell a logoff or shutdown from being
// ended by someone.

// Windows: whether `native_message` (an MSG*) says the session ends now (WM_ENDSESSION with wParam TRUE).
// Elsewhere false.
bool is_session_end_message(const void* native_message);

// POSIX: from now on SIGTERM, SIGHUP and SIGINT each write one byte to the descriptor returned instead of
// ending the process (the caller watches it and ends the program itself). -1 on Windows, or when it cannot
// be set up (then the signals end the process as before).
int termination_signal_descriptor();
// Takes the bytes the signals wrote, so that the descriptor reads as empty again.
void drain_termination_signals();

// Linux: whether logind says this login session is closing (its State is "closing"); asked when a
// termination signal came. False when logind cannot be asked or knows no session for this process (then
// nobody can say the end was a logoff), and on Windows.
bool login_session_closing();

}  // namespace platform
