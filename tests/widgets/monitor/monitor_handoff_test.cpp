#include <gtest/gtest.h>

#include "core/handoff/handoff.h"
#include "platform/executable_name.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using core::Json;
using namespace std::chrono_literals;

class MonitorHandOffs : public test_support::MonitorFixture {
protected:
    // Every temporary permission the resume request clears.
    void grant_everything() {
        app->snooze_until = monday(13, 0);
        app->startup_grace_until = monday(13, 0);
        app->custom_action_waiting_for_restriction_clear = true;
    }
    void expect_everything_cleared() {
        EXPECT_FALSE(app->snooze_until.has_value());
        EXPECT_FALSE(app->startup_grace_until.has_value());
        EXPECT_FALSE(app->custom_action_waiting_for_restriction_clear);
    }
};

TEST_F(MonitorHandOffs, AResumeRequestClearsEveryTemporaryPermissionAndTheSameTickJudgesAfresh) {
    start();
    grant_everything();
    write_settings({{"rules", Json::array({every_day_rule("12:00", "13:00")})}});
    time.advance(5s);
    EXPECT_FALSE(app->lock_window) << "the snooze holds the rule back";

    folder.write("Mirevane/ravik_resume_now.flag", "");  // an empty flag is a request too
    time.advance(5s);
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag")));
    expect_everything_cleared();
    EXPECT_TRUE(app->lock_window) << "with the permissions gone the rule applies at once";
}

TEST_F(MonitorHandOffs, AFlagThatCannotBeDeletedIsHonouredOnTheTickWhoseDeletionSucceeds) {
    start();
    grant_everything();
    // A non-empty folder of the flag's name cannot be deleted.
    folder.write("Mirevane/ravik_resume_now.flag/held", "x");
    time.advance(5s);
    EXPECT_TRUE(app->snooze_until.has_value());
    EXPECT_TRUE(app->custom_action_waiting_for_restriction_clear);

    std::filesystem::remove(data_path("ravik_resume_now.flag") / "held");
    time.advance(5s);
    expect_everything_cleared();
}

TEST_F(MonitorHandOffs, ThePasswordIsReadAtStartUp) {
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = "stored";
    start();
    EXPECT_EQ(app->settings.password_hash, "stored");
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
    EXPECT_TRUE(core::consume_unlock_auth_token(token_file, arguments[2], time.epoch_seconds() + 120.0));
    EXPECT_EQ(count_lines("Starting Mirevane.exe at: "), 1u);
    EXPECT_TRUE(prompts.shown.empty());
}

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

}  // namespace
