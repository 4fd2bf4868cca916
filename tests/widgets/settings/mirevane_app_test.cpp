// The settings program's life in virtual time: the start-up gate, the hand-off from the monitor and its
// restore timer, the close flow, and a save end to end on a temporary data folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "core/handoff/handoff.h"
#include "core/settings/status_summary.h"
#include "platform/environment.h"
#include "platform/executable_name.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/main_window.h"
#include "settings/mirevane_app.h"

#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using Answer = core_widgets::Prompts::Answer;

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

TEST_F(MirevaneAppTest, TheCloseFlow) {
    struct Case {
        const char* what;
        bool from_monitor;
        bool changed;
        Answer answer;
        bool asked;
        bool closes;
        std::size_t monitor_starts;
        bool written;
    };
    const Case cases[] = {
        {"no changes", false, false, Answer::cancel, false, true, 0, false},
        {"no changes, opened from the monitor", true, false, Answer::cancel, false, true, 1, false},
        {"changes, yes: saved and the monitor started", false, true, Answer::yes, true, true, 1, true},
        {"changes, no", false, true, Answer::no, true, true, 0, false},
        {"changes, no, opened from the monitor", true, true, Answer::no, true, true, 1, false},
        {"changes, cancel", true, true, Answer::cancel, true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts = {};
        launcher.starts.clear();
        std::filesystem::remove(data_path("Mirevane.json"));
        start(c.from_monitor ? token_from_monitor(5) : std::vector<std::string>{});
        if (c.changed) {
            app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "30"; });
        }
        prompts.answers = {c.answer};
        window->close();
        EXPECT_EQ(shown("yes_no_cancel", "設定の保存"), c.asked);
        EXPECT_EQ(window->destroyed(), c.closes);
        EXPECT_EQ(monitor_starts(), c.monitor_starts);
        EXPECT_EQ(std::filesystem::exists(data_path("Mirevane.json")), c.written);
        // The restore timer was cancelled by the close request: it never starts the monitor later.
        time.advance(std::chrono::minutes(6));
        EXPECT_EQ(monitor_starts(), c.monitor_starts);
        app.reset();
        window.reset();
    }
}

TEST_F(MirevaneAppTest, ACloseDuringACountdownIsIgnoredAndAFailedSaveKeepsTheWindow) {
    start();
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "3"; });
    app->test_countdown().start();
    app->on_closing();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(window->destroyed());

    app->test_countdown().cancel();
    prompts.answers = {Answer::yes};
    window->close();
    EXPECT_TRUE(shown("error", "エラー"));
    EXPECT_EQ(prompts.shown.back().text, "カウントダウン終了までの秒数は5〜300秒で入力してください。");
    EXPECT_FALSE(window->destroyed());
    EXPECT_FALSE(std::filesystem::exists(data_path("Mirevane.json")));
}

TEST_F(MirevaneAppTest, ASaveWritesTheDocumentAsksTheMonitorToResumeAndRebuildsOnTheSameTab) {
    start({}, /*control_key=*/true);
    EXPECT_TRUE(shown("warning", "緊急回避モード"));
    EXPECT_TRUE(app->emergency_mode());
    EXPECT_EQ(console.front(), "Emergency Mode: Ctrl key detected on startup.");

    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(2);
    window->resize(1200, 800);
    EXPECT_FALSE(app->model().values().auto_start) << "the switch shows that nothing is registered";
    app->model().edit([](core::EditableSettings& values) {
        values.countdown_seconds = "42";
        values.auto_start = true;
    });
    ASSERT_NE(save_button(), nullptr);
    save_button()->click();

    const auto written = test_support::read_bytes(data_path("Mirevane.json"));
    EXPECT_NE(written.find("\"countdown_seconds\": 42,\r\n"), std::string::npos) << written;
    EXPECT_TRUE(std::filesystem::exists(data_path("ravik_resume_now.flag")));
    EXPECT_EQ(monitor_starts(), 1u);
    EXPECT_FALSE(app->model().changed());
    EXPECT_FALSE(app->emergency_mode());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto notebooks = window->findChildren<QTabWidget*>("notebook");
    ASSERT_EQ(notebooks.size(), 1) << "the old content is gone";
    EXPECT_EQ(notebooks.front()->currentIndex(), 2);
    EXPECT_EQ(window->size(), QSize(1020, 720));
    // Autostart follows the switch.
    EXPECT_EQ(autostart.entries["RavikApp"].command,
              "\"" + platform::path_to_utf8(folder.path() / "bin" / platform::executable_file_name("Ravik")) +
                  "\"");
}

TEST_F(MirevaneAppTest, ASaveTooLargeForTheMonitorToReadIsRefusedAndWritesNothing) {
    start();
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
    ASSERT_TRUE(app->save_settings_and_clear_flag());
    const std::string saved = test_support::read_bytes(data_path("Mirevane.json"));
    const std::size_t monitor_starts_before = monitor_starts();
    std::filesystem::remove(data_path("ravik_resume_now.flag"));

    app->model().edit([](core::EditableSettings& values) {
        core::EditableRule rule;
        rule.name = std::string(200, 'r');
        values.rules.assign(4000, rule);
    });
    EXPECT_FALSE(app->save_settings_and_clear_flag());
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "エラー");
    EXPECT_TRUE(errors[0].text.startsWith("設定の保存に失敗しました: 設定が大きすぎます（"))
        << errors[0].text.toStdString();
    EXPECT_EQ(test_support::read_bytes(data_path("Mirevane.json")), saved);
    EXPECT_FALSE(std::filesystem::exists(data_path("Mirevane.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag"))) << "the monitor is not asked";
    EXPECT_EQ(monitor_starts(), monitor_starts_before);
    EXPECT_TRUE(app->model().changed()) << "the edits stay unsaved";
}

TEST_F(MirevaneAppTest, AMonitorThatDoesNotStartLeavesTheSaveDoneButKeepsTheHandOff) {
    start(token_from_monitor(5));
    std::filesystem::remove(folder.path() / "bin" / platform::executable_file_name("Ravik"));
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
    EXPECT_FALSE(app->save_settings_and_clear_flag());
    EXPECT_TRUE(std::filesystem::exists(data_path("Mirevane.json")));
    EXPECT_FALSE(app->model().changed());
    EXPECT_TRUE(app->launched_from_ravik_unlock());
}

TEST_F(MirevaneAppTest, TheDirtyMarkFollowsEveryWrite) {
    start();
    const auto* label = window->findChild<QLabel*>("bottom_status_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "✓ 設定は保存済みです");
    app->set_changed();
    label = window->findChild<QLabel*>("bottom_status_label");
    EXPECT_EQ(label->text(), "⚠ 未保存の変更があります");
    EXPECT_TRUE(label->styleSheet().contains("#b36b00"));
}

// The sidebar's status label of the selected tab.
QString sidebar_status(const settings::MainWindow& window) {
    const auto labels = window.findChildren<QLabel*>("sidebar_status");
    return labels.isEmpty() ? QString() : labels.front()->text();
}

TEST_F(MirevaneAppTest, TheSidebarShowsEmergencyUntilTheFirstSaveAndUnsavedEditsAtTheLateRefresh) {
    start({}, /*control_key=*/true);
    EXPECT_EQ(sidebar_status(*window), "緊急回避中");
    EXPECT_EQ(window->findChildren<QLabel*>("sidebar_status").size(), 4) << "one sidebar per tab";
    save_button()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sidebar_status(*window), "利用時間計測中");

    // No automatic update but the refreshes after a save (500 ms and 5500 ms): an edit shows at the next.
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
    time.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(sidebar_status(*window), "利用時間計測中");
    time.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(sidebar_status(*window), "未保存あり");
    EXPECT_TRUE(window->findChildren<QLabel*>("sidebar_status").front()->styleSheet().contains("#b36b00"));
}

// Every sidebar of the window, its status and hint.
std::vector<std::pair<QLabel*, QLabel*>> sidebar_status_and_hint(const settings::MainWindow& window) {
    const auto statuses = window.findChildren<QLabel*>("sidebar_status");
    const auto hints = window.findChildren<QLabel*>("sidebar_hint");
    EXPECT_EQ(statuses.size(), hints.size());
    std::vector<std::pair<QLabel*, QLabel*>> pairs;
    for (qsizetype i = 0; i < std::min(statuses.size(), hints.size()); ++i) {
        pairs.emplace_back(statuses[i], hints[i]);
    }
    return pairs;
}

TEST_F(MirevaneAppTest, TheSidebarSaysWhenNoMonitorRunsAskingAtTheBuildAndAtEachRefresh) {
    const QString stopped_hint = QStringLiteral("「保存して監視を開始」で監視を再開できます");
    monitor_running = false;
    start();
    EXPECT_GE(monitor_questions, 1) << "asked when the window opens";
    ASSERT_EQ(sidebar_status_and_hint(*window).size(), 4u);
    for (const auto& [status, hint] : sidebar_status_and_hint(*window)) {
        EXPECT_EQ(status->text(), "監視停止中");
        EXPECT_TRUE(status->styleSheet().contains("#c62828")) << status->styleSheet().toStdString();
        EXPECT_EQ(hint->text(), stopped_hint);
    }
    // Unsaved edits do not hide it.
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
    save_button()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(monitor_starts(), 1u);
    EXPECT_EQ(sidebar_status(*window), "監視停止中") << "the monitor started by the save is not up yet";

    // Up by the refresh 500 ms after the save: the status and the drawn hint come back.
    monitor_running = true;
    const int questions = monitor_questions;
    time.advance(std::chrono::milliseconds(500));
    EXPECT_GT(monitor_questions, questions);
    for (const auto& [status, hint] : sidebar_status_and_hint(*window)) {
        EXPECT_EQ(status->text(), "利用時間計測中");
        EXPECT_TRUE(status->styleSheet().contains("#2e7d32"));
        EXPECT_NE(hint->text(), stopped_hint);
        EXPECT_NE(
            std::find(core::HINT_MESSAGES.begin(), core::HINT_MESSAGES.end(), hint->text().toStdString()),
            core::HINT_MESSAGES.end());
    }

    // Gone again before the last refresh (5500 ms): it says so.
    monitor_running = false;
    time.advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(sidebar_status(*window), "監視停止中");
    EXPECT_EQ(window->findChildren<QLabel*>("sidebar_hint").front()->text(), stopped_hint);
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

TEST_F(MirevaneAppTest, TheSidebarCountsEnabledRulesAndNamesTheNextStart) {
    // Monday 12:00; a rule from 22:00 on Mondays.
    std::filesystem::create_directories(data_path(""));
    folder.write(
        "local/Mirevane/Mirevane.json",
        R"({"rules": [{"id": 1, "name": "夜", "active": true, "start_time": "22:00", "end_time": "06:00",
                     "days": {"mon": true}}]})");
    start();
    EXPECT_EQ(sidebar_status(*window), "監視準備中");
    EXPECT_EQ(window->findChildren<QLabel*>("sidebar_rules").front()->text(), "有効ルール：1件");
    EXPECT_EQ(window->findChildren<QLabel*>("sidebar_next").front()->text(), "次の制限：22:00");
}

TEST_F(MirevaneAppTest, TheBasicTabsEntriesCheckEveryKeystrokeAndWriteTheModel) {
    start();
    auto* countdown = window->findChild<QLineEdit*>("countdown_seconds");
    ASSERT_NE(countdown, nullptr);
    countdown->selectAll();
    QTest::keyClicks(countdown, "3010");
    EXPECT_EQ(countdown->text(), "300") << "301 is refused, then 300 is accepted";
    EXPECT_EQ(app->model().values().countdown_seconds, countdown->text().toStdString());
    EXPECT_TRUE(app->model().changed());
    EXPECT_EQ(window->findChild<QLabel*>("bottom_status_label")->text(), "⚠ 未保存の変更があります");

    auto* grace = window->findChild<QLineEdit*>("login_grace_seconds");
    EXPECT_FALSE(grace->isEnabled()) << "greyed out while 通常通り is chosen";
    window->findChild<QRadioButton*>("login_grace_on")->click();
    EXPECT_TRUE(grace->isEnabled());
    EXPECT_TRUE(app->model().values().login_grace_enabled);
    grace->clear();
    QTest::keyClicks(grace, "0");
    EXPECT_EQ(grace->text(), "") << "0 is refused";
    QTest::keyClicks(grace, "300");
    EXPECT_EQ(grace->text(), "300");
    window->findChild<QRadioButton*>("login_grace_off")->click();
    EXPECT_FALSE(grace->isEnabled());
    EXPECT_EQ(app->model().values().login_grace_seconds, "300") << "the value stays while disabled";
}

// Pictures of the main window for a person to look at (when RAVIK_SCREENSHOT_DIR names a folder).
TEST_F(MirevaneAppTest, Screenshots) {
    const QString directory = qEnvironmentVariable("RAVIK_SCREENSHOT_DIR");
    if (directory.isEmpty()) {
        GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
    }
    const auto save = [&](const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(directory + "/" + name + ".png"));
    };
    start();
    save("mirevane_basic_clean");
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "30"; });
    save("mirevane_basic_dirty");
    app.reset();
    window.reset();
    start({}, /*control_key=*/true);
    save("mirevane_emergency");
    app.reset();
    window.reset();
    monitor_running = false;
    start();
    save("mirevane_monitor_stopped");
    monitor_running = true;
    app.reset();
    window.reset();

    // The rules tab with several rules (one across midnight, one on holidays alone, one switched off), the
    // second selected, and the daily allowance on.
    std::filesystem::create_directories(data_path(""));
    folder.write("local/Mirevane/Mirevane.json", R"({
        "available_time": {"enabled": true, "minutes_by_day": {"sun": 180, "mon": 90, "tue": 90, "wed": 90,
                                                               "thu": 90, "fri": 120, "sat": 180, "hol": 1439}},
        "rules": [
            {"id": 1, "name": "平日の夜", "active": true, "start_time": "22:00", "end_time": "05:00",
             "days": {"sun": true, "mon": true, "tue": true, "wed": true, "thu": true}},
            {"id": 2, "name": "週末の夜", "active": true, "start_time": "23:30", "end_time": "06:30",
             "days": {"fri": true, "sat": true}},
            {"id": 3, "name": "祝日の朝", "active": true, "start_time": "05:00", "end_time": "08:00",
             "days": {"hol": true}},
            {"id": 4, "name": "昼休み", "active": false, "start_time": "12:00", "end_time": "13:00",
             "days": {"mon": true, "tue": true, "wed": true, "thu": true, "fri": true}}]})");
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(1);
    window->findChildren<QRadioButton*>("rule_select").at(1)->click();
    save("mirevane_rules");
}

// Runs only where RAVIK_AUTOSTART_CHECK names a file (the Windows test run under Wine, in a prefix that is
// thrown away): a save with the switch on writes the user's real autostart entry, and the expected command
// goes to that file for the system's own `reg query` to be compared with.
TEST_F(MirevaneAppTest, ASaveWithAutostartOnRegistersTheMonitorWithTheSystem) {
    const auto file = platform::system_environment().get("RAVIK_AUTOSTART_CHECK");
    if (!file) {
        GTEST_SKIP() << "writes the user's real autostart entry only when RAVIK_AUTOSTART_CHECK is set";
    }
    autostart_in_use = &platform::system_autostart();
    start();
    app->model().edit([](core::EditableSettings& values) { values.auto_start = true; });
    ASSERT_TRUE(app->save_settings_and_clear_flag());
    const std::string expected =
        "\"" + platform::path_to_utf8(folder.path() / "bin" / platform::executable_file_name("Ravik")) + "\"";
    EXPECT_EQ(platform::system_autostart().read_command("RavikApp"), expected);
    EXPECT_TRUE(platform::write_file(platform::path_from_utf8(*file), expected).ok());
}

}  // namespace
