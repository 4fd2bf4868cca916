// What the settings program's window shows as it is used, in virtual time: the unsaved-changes mark, the
// basic tab's entries, the status sidebars and their refreshes, and screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/settings/status_summary.h"
#include "settings/mirevane_app.h"
#include "settings/window/main_window.h"

#include "support/widgets/mirevane_fixture.h"

namespace {

using MirevaneAppTest = test_support::MirevaneFixture;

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

// The sidebar's status label of the selected tab.
QString sidebar_status(const settings::MainWindow& window) {
    const auto labels = window.findChildren<QLabel*>("sidebar_status");
    return labels.isEmpty() ? QString() : labels.front()->text();
}

TEST_F(MirevaneAppTest, TheSidebarShowsEmergencyUntilTheFirstSaveAndUnsavedEditsAtTheLateRefresh) {
    start({}, /*control_key=*/true);
    EXPECT_EQ(sidebar_status(*window), "緊急回避中");
    EXPECT_EQ(window->findChildren<QLabel*>("sidebar_status").size(), 5) << "one sidebar per tab";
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
    ASSERT_EQ(sidebar_status_and_hint(*window).size(), 5u) << "one sidebar per tab";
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

}  // namespace
