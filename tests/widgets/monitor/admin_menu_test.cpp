#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/executable_name.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using namespace std::chrono_literals;

// A rule covers the whole day, so the countdown (15 seconds) opens when the monitor starts, on Monday
// 2026-12-14 at 21:00.
class AdminMenuTest : public test_support::MonitorFixture {
  protected:
    AdminMenuTest() : MonitorFixture(monday(21, 0)) {}

    void start_restricted() {
        write_settings(rules("00:00", "23:59"));
        start();
        ASSERT_TRUE(countdown_opened());
    }

    QPushButton* button(const char* name, int index = 0) const {
        const auto buttons = countdown_window()->findChildren<QPushButton*>(name);
        return index < buttons.size() ? buttons[index] : nullptr;
    }
    bool menu_shown() const {
        return countdown_window() != nullptr && button("admin_open_settings") != nullptr;
    }
    void set_password(const std::string& value) {
        registry.values[{"Software\\RavikApp", "PasswordHash"}] = value;
    }
    std::size_t password_prompts() const { return prompts.shown_of("password").size(); }
};

TEST_F(AdminMenuTest, WithoutAPasswordTheMenuOpensAtOnceInATallerWindow) {
    start_restricted();
    button("admin_menu_button")->click();
    ASSERT_TRUE(menu_shown());
    EXPECT_EQ(password_prompts(), 0u);
    EXPECT_EQ(countdown_window()->height(), 365);
    EXPECT_EQ(countdown_window()->findChildren<QPushButton*>("admin_extend").size(), 4);
}

TEST_F(AdminMenuTest, ThePasswordIsAskedOncePerWindowAndTheLatestOneCounts) {
    start_restricted();
    set_password("changed-after-start");
    prompts.passwords = {false, true, true};

    button("admin_menu_button")->click();
    EXPECT_FALSE(menu_shown()) << "cancelled: the menu stays shut and the countdown runs";
    EXPECT_EQ(app->settings().password_hash, "changed-after-start") << "read again from the registry";

    button("admin_menu_button")->click();
    ASSERT_TRUE(menu_shown());
    EXPECT_EQ(password_prompts(), 2u);

    // Ten minutes: no further question in this window; the next window asks again.
    button("admin_extend", 0)->click();
    EXPECT_EQ(password_prompts(), 2u);
    EXPECT_FALSE(countdown_opened());
    time.advance(10min);
    ASSERT_TRUE(countdown_opened()) << "the first tick after the end judges the rule again";
    button("admin_menu_button")->click();
    EXPECT_EQ(password_prompts(), 3u);
}

TEST_F(AdminMenuTest, SixHoursAtNineInTheEveningLastUntilThreeTheNextMorning) {
    start_restricted();
    button("admin_menu_button")->click();
    button("admin_extend", 3)->click();
    EXPECT_FALSE(countdown_opened());
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "一時利用を許可しました");
    EXPECT_TRUE(infos[0].text.startsWith("6時間の利用を許可しました。\n\n許可終了：12/15 03:00:00\n"))
        << infos[0].text.toStdString();
    EXPECT_TRUE(std::filesystem::exists(data_path("Mirevane_admin_override.json")));

    time.advance(6h - 5s);
    EXPECT_FALSE(countdown_opened()) << "every tick under the override only re-arms";
    time.advance(5s);
    EXPECT_TRUE(countdown_opened());
}

TEST_F(AdminMenuTest, TheReleaseLastsUntilMidnight) {
    start_restricted();
    button("admin_menu_button")->click();
    button("admin_release")->click();
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "翌日0時まで解除しました");
    EXPECT_TRUE(infos[0].text.contains("解除終了：12/15 00:00:00")) << infos[0].text.toStdString();
    time.advance(3h - 5s);
    EXPECT_FALSE(countdown_opened());
}

TEST_F(AdminMenuTest, OpeningTheSettingsStartsThemWithATokenBehindAFiveMinuteSnooze) {
    folder.write("bin/" + platform::executable_file_name("Mirevane"), "");
    start_restricted();
    button("admin_menu_button")->click();
    button("admin_open_settings")->click();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments.at(0), "--from-ravik-unlock");
    EXPECT_FALSE(countdown_opened());
    time.advance(5min - 5s);
    EXPECT_FALSE(countdown_opened()) << "snoozed";
    time.advance(5s);
    EXPECT_TRUE(countdown_opened());
}

TEST_F(AdminMenuTest, EnterRightAfterTheMenuAppearsOpensTheSettings) {
    folder.write("bin/" + platform::executable_file_name("Mirevane"), "");
    start_restricted();
    time.advance(0ms);  // the countdown window's own focus step
    QApplication::setActiveWindow(countdown_window());
    button("admin_menu_button")->click();
    ASSERT_TRUE(menu_shown());
    QApplication::processEvents();  // the menu's widgets are shown
    time.advance(0ms);              // then the window's next idle moment

    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, button("admin_open_settings"));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_FALSE(countdown_opened());
}

TEST_F(AdminMenuTest, AMissingSettingsProgramReportsAndTheRuleCheckGoesOn) {
    start_restricted();
    button("admin_menu_button")->click();
    button("admin_open_settings")->click();
    ASSERT_EQ(prompts.shown_of("error").size(), 1u);
    EXPECT_TRUE(countdown_opened()) << "checked again at once, not left without a tick";
}

TEST_F(AdminMenuTest, TheCountdownReachingZeroWithTheMenuOpenStillLocks) {
    start_restricted();
    button("admin_menu_button")->click();
    ASSERT_TRUE(menu_shown());
    time.advance(15s);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
}

}  // namespace
