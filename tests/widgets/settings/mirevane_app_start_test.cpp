// The settings program's start in virtual time: the password gate, the hand-off from the monitor and its
// restore timer, and a registry that cannot be used.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "settings/mirevane_app.h"
#include "settings/window/main_window.h"

#include "support/widgets/mirevane_fixture.h"

namespace {

using MirevaneAppTest = test_support::MirevaneFixture;

TEST_F(MirevaneAppTest, TheGate) {
    struct Case {
        const char* what;
        bool password;
        double token_age;  // negative: no token
        bool launch_flag;
        bool typed_right;
        bool asked;
        bool runs;
        std::size_t monitor_starts;
    };
    const Case cases[] = {
        {"no password: no dialog", false, -1, false, false, false, true, 0},
        {"password, right one typed", true, -1, false, true, true, true, 0},
        {"password, cancelled: ends without the monitor", true, -1, false, false, true, false, 0},
        {"fresh token from the monitor: no dialog", true, 119, true, false, false, true, 0},
        {"stale token: the dialog", true, 121, true, true, true, true, 0},
        {"stale token, cancelled: the monitor first", true, 121, true, false, true, false, 1},
        {"token without the launch flag: the dialog", true, 10, false, true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts = {};
        launcher.starts.clear();
        registry.values.clear();
        ended = 0;
        if (c.password) {
            set_password();
        }
        prompts.passwords = {c.typed_right};
        start(c.token_age >= 0 ? token_from_monitor(c.token_age, c.launch_flag) : std::vector<std::string>{});
        EXPECT_EQ(shown("password", ""), c.asked);
        EXPECT_EQ(window->destroyed(), !c.runs);
        EXPECT_EQ(ended, c.runs ? 0 : 1);
        EXPECT_EQ(shown("error", "認証失敗"), !c.runs);
        EXPECT_EQ(monitor_starts(), c.monitor_starts);
        if (c.runs) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->windowTitle(), "Mirevane（Ver 1.6）");
            EXPECT_EQ(window->size(), QSize(1020, 720));
        }
        if (c.token_age >= 0 && !c.launch_flag) {
            EXPECT_TRUE(std::filesystem::exists(data_path("ravik_unlock_auth.json"))) << "left on disk";
        }
        app.reset();
        window.reset();
    }
}

TEST_F(MirevaneAppTest, OpenedFromTheMonitorAndLeftAloneTheMonitorStartsAfterFiveMinutes) {
    start(token_from_monitor(5));
    time.advance(std::chrono::milliseconds(299999));
    EXPECT_EQ(monitor_starts(), 0u);
    time.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(monitor_starts(), 1u);
    EXPECT_FALSE(window->destroyed()) << "the window stays";
    // A later close without changes does not start it again.
    window->close();
    EXPECT_EQ(monitor_starts(), 1u);
    EXPECT_TRUE(window->destroyed());
}

TEST_F(MirevaneAppTest, ARegistryThatCannotBeUsedIsSaidOnceAtStartAndLeavesNoPassword) {
    set_password();
    registry.unusable = "Cannot read '/home/u/.config/Mirevane/user-registry': Is a directory";
    start();
    EXPECT_EQ(console, std::vector<std::string>{"Warning: the registry cannot be used: Cannot read "
                                                "'/home/u/.config/Mirevane/user-registry': Is a directory"});
    EXPECT_TRUE(prompts.shown_of("password").empty()) << "no password gate";
    ASSERT_NE(save_button(), nullptr);
    save_button()->click();
    EXPECT_EQ(
        std::count_if(console.begin(), console.end(),
                      [](const std::string& line) { return line.starts_with("Warning: the registry"); }),
        1)
        << "once: " << testing::PrintToString(console);
}

}  // namespace
