// Pictures of the windows for a person to look at. Runs only when RAVIK_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "monitor/countdown/countdown_controller.h"
#include "widgets/auth_dialog.h"
#include "widgets/notice_window.h"

#include "support/widgets/monitor_fixture.h"
#include "support/widgets/screenshots.h"

namespace {

// Skips every test unless the ScreenshotFolder reports it is wanted, so ordinary runs take no
// pictures.
class Screenshots : public test_support::MonitorFixture {
  protected:
    void SetUp() override {
        if (!pictures.wanted()) {
            GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
        }
    }
    void save(QWidget& widget, const QString& name) { pictures.save(widget, name); }

    test_support::ScreenshotFolder pictures;
};

// Each reason is pictured with a different action type, in order lock, sleep and custom, so the
// three pictures also show the three action texts.
TEST_F(Screenshots, CountdownWindowForEachReason) {
    const std::pair<core::RestrictionReason, const char*> reasons[] = {
        {core::RestrictionReason::rule, "countdown_rule"},
        {core::RestrictionReason::available_time, "countdown_available_time"},
        {core::RestrictionReason::none, "countdown_other"}};
    const char* action_types[] = {"lock", "sleep", "custom"};
    int index = 0;
    for (const auto& [reason, name] : reasons) {
        core::ClockReadings readings(time.now());
        const std::string action_type = action_types[index++];
        // A bare controller with its own readings: restriction_applies always returns false and
        // the other callbacks do nothing, so the window is only opened and pictured.
        monitor::CountdownController countdown(
            root, time, time, readings,
            {.countdown_length = [] { return std::chrono::seconds(15); },
             .action_type = [&] { return action_type; },
             .restriction_applies = [](core::LocalDateTime) { return false; },
             .run_lock_action = [](QWidget*) {},
             .restart_loop = [] {},
             .admin_menu_requested = {}},
            {});
        countdown.open(reason);
        save(*countdown.window(), name);
    }
}

TEST_F(Screenshots, NoticeOfEachKind) {
    const core::LocalDateTime at_2200 = core::make_local_date_time(2026, 12, 14, 22, 0);
    const std::pair<core::DueNotice, const char*> notices[] = {
        {{.kind = core::NoticeKind::rule_window, .moment = at_2200, .lead_minutes = 10, .minutes_left = 10},
         "notice_rule_window"},
        {{.kind = core::NoticeKind::allowance, .moment = at_2200, .lead_minutes = 5, .minutes_left = 5},
         "notice_allowance"},
        {{.kind = core::NoticeKind::extension_end, .moment = at_2200, .lead_minutes = 1, .minutes_left = 1},
         "notice_extension_end"}};
    // One presenter shows each notice's lines, made for the "lock" action type, and its window is
    // saved after each show.
    core_widgets::NoticePresenter presenter(time);
    for (const auto& [notice, name] : notices) {
        presenter.show(core_widgets::notice_lines(notice, "lock"));
        save(*presenter.window(), name);
    }
    presenter.close();
}

TEST_F(Screenshots, AuthenticationDialogOfEachProgram) {
    const std::pair<core_widgets::AuthDialogVariant, const char*> variants[] = {
        {core_widgets::AuthDialogVariant::settings_program, "auth_dialog_settings_program"},
        {core_widgets::AuthDialogVariant::monitor, "auth_dialog_monitor"}};
    for (const auto& [variant, name] : variants) {
        // The text source always returns "x", so any password typed here is wrong.
        core_widgets::AuthDialog dialog(
            nullptr, core_widgets::DEFAULT_AUTH_MESSAGE, variant, [] { return "x"; }, time);
        dialog.show();
        dialog.findChild<QLineEdit*>("password_entry")->setText("abc");
        // Authenticating with "abc" brings up the error line; the entry is then changed to "abcd"
        // so the picture shows the error and a filled entry together.
        dialog.authenticate();  // shows the error line
        dialog.findChild<QLineEdit*>("password_entry")->setText("abcd");
        save(dialog, name);
        dialog.reject();
    }
}

}  // namespace

namespace {

TEST_F(Screenshots, CountdownWindowWithTheAdministratorMenu) {
    // A 00:00–23:59 rule opens the countdown at start-up, so its window exists for the admin menu.
    write_settings(rules("00:00", "23:59"));
    start();
    ASSERT_NE(countdown_window(), nullptr);
    countdown_window()->findChild<QPushButton*>("admin_menu_button")->click();
    save(*countdown_window(), "countdown_admin_menu");
}

// The two confirmations, in the box the monitor's information prompt shows.
TEST_F(Screenshots, BothOverrideMessages) {
    write_settings(rules("00:00", "23:59"));
    start();
    const std::pair<const char*, const char*> choices[] = {{"admin_extend", "override_timed"},
                                                           {"admin_release", "override_until_midnight"}};
    // Each choice opens the admin menu and presses one button; the latest information prompt is
    // shown again in a real QMessageBox for the picture.
    for (const auto& [button, name] : choices) {
        ASSERT_NE(countdown_window(), nullptr);
        countdown_window()->findChild<QPushButton*>("admin_menu_button")->click();
        countdown_window()->findChild<QPushButton*>(button)->click();
        const auto infos = prompts.shown_of("info");
        ASSERT_FALSE(infos.empty());
        QMessageBox box(QMessageBox::Information, infos.back().title, infos.back().text, QMessageBox::Ok);
        box.show();
        save(box, name);
        // A save's resume request ends the override; the next tick opens the countdown again.
        folder.write("Mirevane/ravik_resume_now.flag", "");
        // This tick reads the resume flag, so the countdown window exists again for the next
        // choice.
        time.advance(std::chrono::seconds(5));
    }
}

}  // namespace
