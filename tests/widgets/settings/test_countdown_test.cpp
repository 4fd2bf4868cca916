// The settings program's test countdown, in virtual time.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;

class TestCountdownTest : public test_support::MirevaneFixture {
  protected:
    // Starts the program, puts the length and action type into the unsaved settings, then presses
    // the test button so the countdown uses those edits. The action type defaults to lock.
    void start_with(const std::string& countdown_text, const std::string& action_type = "lock") {
        start();
        // Edited, not saved: the test uses the values as they stand.
        app->model().edit([&](core::EditableSettings& values) {
            values.countdown_seconds = countdown_text;
            values.lock_action.action_type = action_type;
        });
        window->findChild<QPushButton*>("test_countdown")->click();
    }
    // Null once the countdown has ended or been cancelled, which the tests check.
    QWidget* countdown_window() const { return app->test_countdown().window(); }
    // Looks the label up by object name and reads it directly, so it may only be called while the
    // countdown window exists.
    QString label(const char* name) const { return countdown_window()->findChild<QLabel*>(name)->text(); }
};

TEST_F(TestCountdownTest, CountsTheEditedLengthDownAndRunsTheEditedActionAtZero) {
    struct Case {
        const char* typed;
        int seconds;
    };
    // Blank and non-numeric text fall back to 15 seconds, 3 is raised to 5, and 300 is kept as
    // typed.
    const Case cases[] = {{"15", 15}, {"", 15}, {"3", 5}, {"abc", 15}, {"300", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh program and an empty call list for each case keep one case's action from being
        // counted in the next.
        app.reset();
        actions.calls.clear();
        start_with(c.typed, "sleep");
        ASSERT_NE(countdown_window(), nullptr);
        EXPECT_FALSE(window->isVisible()) << "the main window hides";
        EXPECT_EQ(countdown_window()->windowTitle(), "制限時間到達");
        EXPECT_EQ(label("test_action_label"), "スリープまで残り:");
        EXPECT_EQ(label("test_number_label"), QString::number(c.seconds));
        // Traced for 15: after one second the label shows 14. Thirteen more seconds leave one
        // second to go with no action yet, and the last second reaches zero and runs sleep exactly
        // once.
        time.advance(1s);
        EXPECT_EQ(label("test_number_label"), QString::number(c.seconds - 1));
        time.advance(std::chrono::seconds(c.seconds - 2));
        EXPECT_TRUE(actions.calls.empty());
        time.advance(1s);
        EXPECT_EQ(actions.calls, std::vector<std::string>{"sleep"}) << "no rule is asked first";
        EXPECT_EQ(countdown_window(), nullptr);
        EXPECT_TRUE(window->isVisible()) << "the main window comes back";
        EXPECT_FALSE(app->test_countdown().active());
    }
}

TEST_F(TestCountdownTest, TheCancelButtonNeedsNoPasswordAndShowsTheMainWindowFirst) {
    // A stored hash makes the program ask for a password at the start, and the single queued true
    // answer passes it.
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = "stored";
    prompts.passwords = {true};
    start_with("15");
    time.advance(3s);
    bool main_window_shown_under_the_box = false;
    // Runs while the info box is open and records whether the main window was already visible
    // beneath it.
    prompts.while_open = [&] { main_window_shown_under_the_box = window->isVisible(); };
    countdown_window()->findChild<QPushButton*>("test_cancel_button")->click();

    EXPECT_EQ(prompts.shown_of("password").size(), 1u) << "only the start's own question";
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "中断");
    EXPECT_EQ(infos[0].text, "カウントダウンを中止しました。");
    EXPECT_TRUE(main_window_shown_under_the_box);
    EXPECT_EQ(countdown_window(), nullptr);
    // A further minute shows that the cancelled countdown never fires.
    time.advance(60s);
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(TestCountdownTest, ASecondStartWarnsAndTheWindowIgnoresCloseRequests) {
    start_with("10");
    // A second start while one is already running only warns.
    app->test_countdown().start();
    const auto warnings = prompts.shown_of("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].title, "警告");
    EXPECT_EQ(warnings[0].text, "既にカウントダウンが進行中です。");

    // processEvents delivers the close request, which is ignored, so the countdown window stays
    // open.
    countdown_window()->close();
    QApplication::processEvents();
    ASSERT_NE(countdown_window(), nullptr);
    EXPECT_TRUE(countdown_window()->isVisible());
    app->on_closing();
    EXPECT_FALSE(window->destroyed()) << "the program's own close is ignored while the test runs";
}

TEST_F(TestCountdownTest, ATimeSkipEndsTheTestWithoutTheAction) {
    start_with("15");
    time.advance(2s);
    // Ticks had reached 2 s when the clock jumps 120 s. The next tick, one second later, sees a
    // gap of 121 s, and that gap ends the countdown.
    time.jump_clock(120s);  // the PC slept for two minutes
    time.advance(1s);
    EXPECT_EQ(countdown_window(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(actions.calls.empty());
    ASSERT_GE(console.size(), 2u);
    // rfind at position 0 checks that the line begins with the message.
    EXPECT_EQ(console[console.size() - 2].rfind("Time skip detected during countdown: 121", 0), 0u)
        << console[console.size() - 2];
    EXPECT_EQ(console.back(), "Resetting countdown state.");
    time.advance(60s);
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(TestCountdownTest, AFailureIsShownOverTheCountdownWindowBeforeItCloses) {
    struct Case {
        const char* action_type;
        std::function<void(test_support::FakeSystemActions&)> arrange;
        const char* message;
    };
    // Lock fails because locking is missing, shutdown fails because the fake exits with status 1,
    // and custom runs with the fake left as constructed.
    const Case cases[] = {
        {"lock", [](auto& fake) { fake.lock_missing = true; }, "PCロック機能は利用できません。"},
        {"shutdown",
         [](auto& fake) {
             fake.shut_down_outcome = test_support::FakeSystemActions::exited_with(1, "exit status 1");
         },
         "シャットダウンの実行に失敗しました: exit status 1"},
        {"custom", [](auto&) {}, "指定動作の実行に失敗しました: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action_type);
        app.reset();
        prompts.shown.clear();
        // A fresh fake for each case drops the previous case's arrangement before this one is
        // applied.
        actions = test_support::FakeSystemActions();
        c.arrange(actions);
        start_with("5", c.action_type);
        QString owner_at_error;
        // Notes whether the countdown window still existed while the error box was open.
        prompts.while_open = [&] { owner_at_error = countdown_window() ? "countdown" : "gone"; };
        time.advance(5s);
        // Cleared before the iteration ends, because the callback holds a reference to this
        // iteration's local.
        prompts.while_open = nullptr;
        const auto errors = prompts.shown_of("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].text.startsWith(QString::fromUtf8(c.message))) << errors[0].text.toStdString();
        EXPECT_EQ(errors[0].owner, "test_countdown_window");
        EXPECT_EQ(owner_at_error, "countdown");
        EXPECT_EQ(countdown_window(), nullptr);
        EXPECT_TRUE(window->isVisible());
    }
}

}  // namespace
