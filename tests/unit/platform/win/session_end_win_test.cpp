#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/session_end.h"

namespace {

// Only a logoff or shutdown that goes ahead ends the session: not one that was asked about and called off,
// and not a program closed by the Restart Manager while the session goes on.
TEST(SessionEndWinTest, OnlyALogoffOrShutdownThatGoesAheadEndsTheSession) {
    const struct {
        const char* what;
        UINT message;
        WPARAM going_ahead;
        LPARAM flags;
        bool session_end;
    } cases[] = {
        {"a shutdown", WM_ENDSESSION, TRUE, 0, true},
        {"a logoff", WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_LOGOFF), true},
        {"a critical shutdown", WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_CRITICAL), true},
        {"called off", WM_ENDSESSION, FALSE, 0, false},
        {"closed by the Restart Manager", WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_CLOSEAPP),
         false},
        {"only asked", WM_QUERYENDSESSION, TRUE, 0, false},
        {"another message", WM_CLOSE, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MSG message{};
        message.message = c.message;
        message.wParam = c.going_ahead;
        message.lParam = c.flags;
        EXPECT_EQ(platform::is_session_end_message(&message), c.session_end);
    }
    EXPECT_FALSE(platform::is_session_end_message(nullptr));
}

}  // namespace
