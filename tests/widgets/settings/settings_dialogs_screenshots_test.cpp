// Pictures of the settings program's dialogs, the test countdown, the about and notices tabs and the try-out
// notice for a person to look at.
// Runs only when RAVIK_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "core/records/event_record.h"
#include "settings/dialogs/custom_action_dialog.h"
#include "settings/dialogs/password_dialog.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/mirevane_fixture.h"
#include "support/widgets/screenshots.h"

namespace {

// Every test here only takes pictures and asserts nothing, and each one is skipped before its body
// runs when no picture folder is set.
class SettingsDialogScreenshots : public test_support::MirevaneFixture {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body, and so start(), from running at all when no
        // pictures are wanted.
        if (!pictures.wanted()) {
            GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
        }
    }
    void save(QWidget& widget, const QString& name) { pictures.save(widget, name); }

    // Holds the folder named by RAVIK_SCREENSHOT_DIR; both the skip check and every save go
    // through it.
    test_support::ScreenshotFolder pictures;
};

TEST_F(SettingsDialogScreenshots, PasswordDialogInBothModes) {
    // An empty flag file is enough. It is written before start() so the program comes up in its
    // first-launch state and offers the password dialog in that mode.
    folder.write("local/Mirevane/first_launch_prompt.flag", "");
    start();
    // The script is in place before virtual time moves, so it is waiting when the first-launch
    // dialog opens. The field is filled so the picture shows a typed password.
    test_support::script_dialog<settings::PasswordDialog>({[&](settings::PasswordDialog& dialog) {
        dialog.findChild<QLineEdit*>("new_password")->setText("abcd");
        save(dialog, "password_dialog_first_launch");
        dialog.close();
    }});
    // Advancing 300 ms of virtual time lets the startup prompt appear and be handled by the script
    // above.
    time.advance(std::chrono::milliseconds(300));

    // Registered before the click below, which opens the same dialog in its change mode.
    test_support::script_dialog<settings::PasswordDialog>({[&](settings::PasswordDialog& dialog) {
        save(dialog, "password_dialog_change");
        dialog.close();
    }});
    window->findChild<QPushButton*>("change_password")->click();
}

TEST_F(SettingsDialogScreenshots, CustomActionDialogAndTheBasicTabWithItsSummary) {
    start();
    // The two steps run on the one dialog in order. The first fills a non-ASCII target and
    // arguments and takes the picture; the second confirms, so the entered action reaches the
    // basic tab.
    test_support::script_dialog<settings::CustomActionDialog>(
        {[&](settings::CustomActionDialog& dialog) {
             dialog.findChild<QLineEdit*>("custom_target")
                 ->setText(QStringLiteral("C:\\Tools\\お知らせ\\bell.exe"));
             dialog.findChild<QLineEdit*>("custom_arguments")
                 ->setText(QStringLiteral("--message \"時間です\""));
             save(dialog, "custom_action_dialog");
         },
         [](settings::CustomActionDialog& dialog) { dialog.confirm(); }});
    // Opens the dialog the script above waits for. Once it is confirmed, the window is pictured
    // with the custom action's summary.
    window->findChild<QAbstractButton*>("action_custom")->click();
    save(*window, "mirevane_basic_custom_action");
}

// The rules tab with an empty list: the header where it stands with rules.
TEST_F(SettingsDialogScreenshots, RulesTabWithoutRules) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(1);
    save(*window, "mirevane_rules_empty");
}

// The notices tab after the first tick, and the try-out notice it shows.
TEST_F(SettingsDialogScreenshots, NoticesTabAndItsTryOut) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    // Clicking switches the box from its starting state before the picture is taken.
    window->findChild<QCheckBox*>("notices_enabled")->click();
    save(*window, "mirevane_notices");
    window->findChild<QPushButton*>("try_notice")->click();
    // The try-out notice is its own top-level window, found by object name. Only a visible one is
    // pictured, so nothing is saved if none is shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("notice_window") && widget->isVisible()) {
            save(*widget, "mirevane_notice_try_out");
        }
    }
}

// The notices tab's records: two weeks of use with the allowance on (a holiday among the days) and some
// events, scrolled to the chart and to the list.
TEST_F(SettingsDialogScreenshots, NoticesTabWithTheRecordsOfUseAndEvents) {
    // Creates the data folder before the files are written into it.
    std::filesystem::create_directories(data_path(""));
    // The allowance is switched on, with minutes for each weekday and a separate hol entry for
    // holidays.
    folder.write("local/Mirevane/Mirevane.json", R"({
        "available_time": {"enabled": true, "minutes_by_day": {"sun": 180, "mon": 90, "tue": 90, "wed": 90,
                                                               "thu": 90, "fri": 120, "sat": 180, "hol": 240}}})");
    // Marks 2026-12-08, inside the charted fortnight, as a holiday.
    folder.write("local/Mirevane/syukujitsu.csv", "2026/12/8,x\r\n2027/1/1,元日\r\n");
    // The history covers 12-01 to 12-06 and the usage file covers 12-07 to 12-14, so together they
    // fill the fourteen charted days.
    folder.write("local/Mirevane/Mirevane_usage_history.json",
                 R"({"version": 1, "days": {"2026-12-01": 4200, "2026-12-02": 3000, "2026-12-03": 5600,
                     "2026-12-04": 7300, "2026-12-05": 10200, "2026-12-06": 9000}})");
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-07": 5100, "2026-12-08": 13000, "2026-12-09": 2400,
                     "2026-12-10": 5400, "2026-12-11": 6900, "2026-12-12": 11500, "2026-12-13": 8000,
                     "2026-12-14": 2700}})");
    // Events are placed relative to the virtual clock, so they fall in the recent past whatever
    // the fixture's time is.
    const core::LocalDateTime now = time.now();
    std::vector<core::Event> events = {
        core::monitor_started_event(now - std::chrono::hours(75)),
        core::monitor_ended_unclean_event(now - std::chrono::hours(50), now - std::chrono::hours(52)),
        core::wrong_password_event(now - std::chrono::hours(49), core::PASSWORD_AT_ADMIN_MENU),
        core::override_granted_event(now - std::chrono::hours(48), "30分"),
        core::time_skip_event(now - std::chrono::hours(30), -3600),
        core::monitor_ended_in_session_event(now - std::chrono::hours(26), now - std::chrono::hours(27),
                                             now - std::chrono::hours(26)),
        core::guard_restored_event(now - std::chrono::hours(25)),
        core::wrong_password_event(now - std::chrono::hours(5), core::PASSWORD_AT_SETTINGS_PROGRAM),
        core::settings_saved_event(now - std::chrono::hours(4)),
        core::monitor_stopped_event(now - std::chrono::hours(3)),
        core::monitor_started_event(now - std::chrono::minutes(20)),
    };
    // Each older start goes to the front, 100 to 239 hours back. This keeps the list oldest first
    // and makes it long enough to need scrolling.
    for (int number = 0; number < 140; ++number) {
        events.insert(events.begin(), core::monitor_started_event(now - std::chrono::hours(100 + number)));
    }
    folder.write("local/Mirevane/Mirevane_events.json", core::events_text(events));
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    auto* area = window->findChild<QScrollArea*>("notices_tab_scroll");
    // Scrolls the tab so the box is in view with no margin before each picture.
    area->ensureWidgetVisible(window->findChild<QWidget*>("usage_record_box"), 0, 0);
    save(*window, "mirevane_records_usage");
    area->ensureWidgetVisible(window->findChild<QWidget*>("events_box"), 0, 0);
    save(*window, "mirevane_records_events");
}

TEST_F(SettingsDialogScreenshots, TestCountdownWindowAndAboutTab) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(3);
    save(*window, "mirevane_about");
    // Back to tab 0, where the test countdown button is.
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(0);
    window->findChild<QPushButton*>("test_countdown")->click();
    // Three virtual seconds move the countdown's number down before the picture is taken.
    time.advance(std::chrono::seconds(3));
    save(*app->test_countdown().window(), "test_countdown");
    // Stops the countdown so its action never runs after the picture.
    app->test_countdown().cancel();
}

}  // namespace
