/*
 * Tests the monitor application as a whole through MonitorFixture, covering six cases: a resume
 * flag after a custom action, the password read from the registry, starting the settings program
 * with an unlock token, the error when that program is absent, the hidden root window with its
 * default holiday file, and a restriction found at start-up. Each test writes files into the
 * fixture's folder or sets fake registry values before start(). It then drives virtual time and
 * inspects what the fakes recorded: shell requests, launcher starts, prompts and pending timers.
 */
#include <gtest/gtest.h>

#include "core/handoff/handoff.h"
#include "platform/executable_name.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using core::Json;
using namespace std::chrono_literals;

using MonitorHandOffs = test_support::MonitorFixture;

// A custom action holds the restriction back until a tick finds none; the resume flag ends that
// wait, so the flag is deleted and the countdown opens on the very next tick.
TEST_F(MonitorHandOffs, AResumeRequestLetsARestrictionHeldBackByACustomActionOpenAtOnce) {
    write_settings(with_custom_action(rules("12:00", "13:00")));
    start();
    time.advance(15s);  // the custom action ran; the rule still holds
    // One shell request means the custom action ran once.
    ASSERT_EQ(shell.requests.size(), 1u);
    time.advance(5s);
    EXPECT_FALSE(countdown_opened());

    folder.write("Mirevane/ravik_resume_now.flag", "");
    time.advance(5s);
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag")));
    EXPECT_TRUE(countdown_opened()) << "with the wait gone the rule applies at once";
    EXPECT_EQ(post_lock_watch.cleared, 1);
}

TEST_F(MonitorHandOffs, ThePasswordIsReadAtStartUp) {
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = "stored";
    start();
    EXPECT_EQ(app->settings().password_hash, "stored");
}

TEST_F(MonitorHandOffs, TheSettingsProgramStartsWithAFreshToken) {
    start();
    folder.write("bin/" + platform::executable_file_name("Mirevane"), "");
    ASSERT_TRUE(app->start_settings_program());
    ASSERT_EQ(launcher.starts.size(), 1u);
    const auto& arguments = launcher.starts[0].arguments;
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "--from-ravik-unlock");
    EXPECT_EQ(arguments[1], "--unlock-token");
    const auto token_file = data_path("ravik_unlock_auth.json");
    // The third argument must be accepted by consume_unlock_auth_token against the token file,
    // checked with a moment 120 seconds after now.
    EXPECT_TRUE(core::consume_unlock_auth_token(token_file, arguments[2], time.epoch_seconds() + 120.0));
    EXPECT_EQ(count_lines("Starting Mirevane.exe at: "), 1u);
    EXPECT_TRUE(prompts.shown.empty());
}

// No executable is written into bin, so the start fails: one error prompt owned by the hidden root
// window, and no token file is left behind.
TEST_F(MonitorHandOffs, AMissingSettingsProgramIsAnErrorOverTheHiddenMainWindow) {
    root.setObjectName("root");
    start();
    EXPECT_FALSE(app->start_settings_program());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].owner, "root");
    EXPECT_EQ(prompts.shown[0].title, "エラー");
    EXPECT_TRUE(prompts.shown[0].text.startsWith("Mirevane.exeが見つかりませんでした: "));
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_unlock_auth.json")));
}

TEST_F(MonitorHandOffs, TheRootWindowIsHiddenAndTitledAndTheDefaultHolidayFileIsInTheDataFolder) {
    start();
    EXPECT_EQ(root.windowTitle(), "MirevaneApp");
    EXPECT_FALSE(root.isVisible());
    EXPECT_EQ(app->settings().holiday_file, platform::path_to_utf8(folder / "Mirevane" / "syukujitsu.csv"));
}

TEST_F(MonitorHandOffs, ARestrictionAtStartUpOpensTheCountdownInTheConstructor) {
    write_settings(rules("00:00", "23:59"));
    start();
    EXPECT_TRUE(countdown_opened());
    // Three timers are pending and none is the loop's tick, because the loop stops while the
    // countdown runs.
    EXPECT_EQ(time.pending_count(), 3u)
        << "the countdown's next step, its focus request and the holiday check, no tick";
}

TEST_F(MonitorHandOffs, ASettingsFileIsReadFromTheDataFolder) {
    write_settings({{"countdown_seconds", 42}});
    start();
    EXPECT_EQ(app->settings().countdown, std::chrono::seconds(42));
}

}  // namespace
