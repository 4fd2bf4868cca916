// The settings program's close and save flows in virtual time, end to end on a temporary data folder: the
// question on close, the document written, the monitor asked to resume or started, autostart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <filesystem>

#include "platform/environment.h"
#include "platform/executable_name.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/mirevane_app.h"
#include "settings/window/main_window.h"

#include "support/core/temp_folder.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using Answer = core_widgets::Prompts::Answer;

using MirevaneAppTest = test_support::MirevaneFixture;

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
