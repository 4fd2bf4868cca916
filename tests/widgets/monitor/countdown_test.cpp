#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "monitor/countdown/countdown_controller.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using core::Json;
using core::RestrictionReason;
using namespace std::chrono_literals;

QString label_text(const QWidget& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
}

// The whole monitor: a rule opens the countdown, and at zero the lock action runs.
class Countdown : public test_support::MonitorFixture {
  protected:
    Countdown() : MonitorFixture(monday(12, 0, 0)) {}

    void start_with(const Json& document) {
        write_settings(document);
        start();
    }
    static Json rule_until(const std::string& end) { return rules("12:00", end); }
    static Json with_action(Json document, const Json& lock_action) {
        document["lock_action"] = lock_action;
        return document;
    }

    QString number() const { return countdown_window()->number_label()->text(); }
};

TEST_F(Countdown, CountsFromFifteenAndRunsTheActionFifteenSecondsLater) {
    QString number_at_action;
    actions.on_call = [&] { number_at_action = number(); };
    start_with(rule_until("13:00"));
    monitor::LockWindow* window = countdown_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "制限時間到達");
    EXPECT_EQ(label_text(*window, "headline_label"), "制限時間となりました");
    EXPECT_EQ(label_text(*window, "action_label"), "PCをロックします");
    EXPECT_EQ(label_text(*window, "unit_label"), "秒");

    for (int expected = 15; expected >= 1; --expected) {
        EXPECT_EQ(number(), QString::number(expected));
        EXPECT_TRUE(actions.calls.empty()) << "nothing runs before zero";
        time.advance(1s);
    }
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
    EXPECT_EQ(number_at_action, "0");
    EXPECT_EQ(post_lock_watch.begun, 1) << "an accepted lock starts the post-lock watch";
    EXPECT_EQ(count_lines("Executing LockWorkStation"), 1u);
}

TEST_F(Countdown, TheZeroIsPaintedBeforeABlockingActionStarts) {
    // A sleep or shutdown command blocks the event loop: what was painted last stays on screen meanwhile.
    class PaintedText final : public QObject {
      public:
        QString last;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                last = static_cast<QLabel*>(object)->text();
            }
            return false;
        }
    } painted;
    QString painted_at_action;
    actions.on_call = [&] { painted_at_action = painted.last; };
    start_with(with_action(rule_until("13:00"), {{"action_type", "sleep"}}));
    countdown_window()->number_label()->installEventFilter(&painted);
    QApplication::processEvents();  // the window is shown and painted once
    ASSERT_EQ(painted.last, "15");
    time.advance(15s);  // no event is processed on the way, as when the steps come quicker than paints
    EXPECT_EQ(actions.calls, std::vector<std::string>{"sleep"});
    EXPECT_EQ(painted_at_action, "0");
}

TEST_F(Countdown, ARuleThatEndsDuringTheCountdownRunsNothing) {
    time.jump_clock(58s);  // 12:00:58; the window ends at 12:01
    start_with(rule_until("12:01"));
    ASSERT_TRUE(countdown_opened());
    time.advance(15s);
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_EQ(count_lines("Action cancelled: Rule is no longer satisfied at execution time."), 1u);
    EXPECT_FALSE(countdown_opened()) << "the window closes and no new one opens";
    EXPECT_TRUE(tick_just_scheduled()) << "the loop runs again";
}

TEST_F(Countdown, AnyReasonAtZeroRunsTheAction) {
    time.jump_clock(58s);
    start_with(rule_until("12:01"));
    usage.spent = true;  // the rule window ends while the allowance is spent
    time.advance(15s);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
}

TEST_F(Countdown, ASpentAllowanceHasItsOwnHeadline) {
    start_with({{"lock_action", {{"action_type", "sleep"}}}});
    usage.spent = true;
    time.advance(5s);
    ASSERT_TRUE(countdown_opened());
    EXPECT_EQ(label_text(*countdown_window(), "headline_label"), "利用可能時間を超えました");
    EXPECT_EQ(label_text(*countdown_window(), "action_label"), "スリープします");
}

TEST_F(Countdown, ATimeSkipBetweenStepsCancelsAndAFreshCountdownFollows) {
    start_with(rule_until("13:00"));
    const QPointer<monitor::LockWindow> first = countdown_window();
    time.advance(3s);
    time.jump_clock(61s);
    time.advance(1s);
    EXPECT_EQ(count_lines("Time skip detected during countdown: 62.0 seconds. Cancelling."), 1u);
    EXPECT_TRUE(actions.calls.empty());
    test_support::flush_deferred_deletes();
    EXPECT_FALSE(first) << "the old window is gone";
    ASSERT_TRUE(countdown_opened()) << "the rule still holds: a new window opens at once";
    EXPECT_EQ(number(), "15");
    EXPECT_EQ(count_lines("Time skip detected: "), 0u) << "the tick that follows sees no skip";
}

TEST_F(Countdown, TheCloseButtonDoesNothing) {
    start_with(rule_until("13:00"));
    monitor::LockWindow* window = countdown_window();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // The window manager's close request (the close button, Alt+F4).
    window->windowHandle()->close();
    QApplication::processEvents();
    EXPECT_EQ(countdown_window(), window);
}

TEST_F(Countdown, EnterPressesTheAdministratorMenuButtonWithoutAClick) {
    start_with(rule_until("13:00"));
    monitor::LockWindow* window = countdown_window();
    QSignalSpy pressed(window, &monitor::LockWindow::admin_menu_requested);
    time.advance(0ms);  // the window becomes idle and takes the focus
    QApplication::processEvents();
    QPushButton* button = window->admin_button();
    EXPECT_EQ(button->text(), "管理者メニュー");
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(Countdown, AlwaysOnTopNotModalAndFixedInSize) {
    start_with(rule_until("13:00"));
    monitor::LockWindow& window = *countdown_window();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.size(), QSize(500, 285));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.resize_to_height(365);
    EXPECT_EQ(window.size(), QSize(500, 365));
}

// Outcomes of the lock action.

TEST_F(Countdown, ARefusedLockLetsTheNextTickCountDownAgainAtOnce) {
    actions.lock_accepted = false;
    start_with(rule_until("13:00"));
    time.advance(15s);
    EXPECT_EQ(actions.calls.size(), 1u);
    EXPECT_EQ(post_lock_watch.begun, 0);
    ASSERT_TRUE(countdown_opened());
    EXPECT_EQ(number(), "15");
}

TEST_F(Countdown, AFailedShutdownShowsItsErrorOverTheCountdownWindow) {
    actions.shut_down_outcome = test_support::FakeSystemActions::exited_with(
        1, "Command 'shutdown /s /t 0 /f' returned non-zero exit status 1.");
    bool window_open_during_box = false;
    prompts.while_open = [&] { window_open_during_box = countdown_opened(); };
    start_with(with_action(rule_until("13:00"), {{"action_type", "shutdown"}}));
    time.advance(15s);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"shut_down"});
    EXPECT_EQ(count_lines("Executing System Shutdown"), 1u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].title, "エラー");
    EXPECT_EQ(prompts.shown[0].owner, "lock_window");
    EXPECT_EQ(
        prompts.shown[0].text,
        "シャットダウンの実行に失敗しました: Command 'shutdown /s /t 0 /f' returned non-zero exit status 1.");
    EXPECT_TRUE(window_open_during_box) << "the window closes only after the box is dismissed";
}

TEST_F(Countdown, AFailedSleepShowsItsError) {
    actions.sleep_outcome = test_support::FakeSystemActions::exited_with(2, "status 2");
    start_with(with_action(rule_until("13:00"), {{"action_type", "sleep"}}));
    time.advance(15s);
    EXPECT_EQ(count_lines("Executing System Sleep"), 1u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "スリープの実行に失敗しました: status 2");
}

TEST_F(Countdown, ACustomActionAlwaysWaitsForTheRestrictionToClear) {
    for (const char* target : {"notepad.exe", "   "}) {
        prompts.shown.clear();
        app.reset();
        start_with(with_action(rule_until("13:00"), {{"action_type", "custom"}, {"custom_target", target}}));
        time.advance(15s);
        EXPECT_FALSE(countdown_opened()) << "no new countdown while the rule holds: " << target;
        time.advance(60s);
        EXPECT_FALSE(countdown_opened()) << target;
        EXPECT_TRUE(tick_just_scheduled()) << target;
    }
    EXPECT_EQ(shell.requests.size(), 1u) << "the empty target never reaches the shell";
    EXPECT_EQ(shell.requests[0].file, "notepad.exe");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "指定動作の実行に失敗しました: 実行するファイルまたはコマンドが設定されていません。");
}

TEST_F(Countdown, AnUnknownActionTypeRunsNothingAndCountsDownAgain) {
    start_with(with_action(rule_until("13:00"), {{"action_type", "Lock"}}));
    time.advance(15s);
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_EQ(count_lines("Unknown action type: Lock"), 1u);
    EXPECT_TRUE(countdown_opened()) << "a new countdown follows at once while the restriction lasts";
}

TEST_F(Countdown, APlatformWithoutActionsSkipsThemAndLeavesTheWaitAlone) {
    actions.is_available = false;
    start_with(with_action(rule_until("13:00"), {{"action_type", "custom"}, {"custom_target", "x"}}));
    time.advance(15s);
    EXPECT_EQ(count_lines("Non-Windows system. Skipping action: custom"), 1u);
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(countdown_opened()) << "no custom-action wait: the next countdown follows at once";
}

// The countdown controller on its own.
class CountdownController : public testing::Test {
  protected:
    CountdownController() : time(core::make_local_date_time(2026, 12, 14, 12, 0)), readings(time.now()) {}
    ~CountdownController() override { test_support::flush_deferred_deletes(); }

    test_support::VirtualTime time;
    core::ClockReadings readings;
    QWidget owner;
    std::string action_type = "lock";
    int restarts = 0;
    std::vector<std::string> lines;
    monitor::CountdownController controller{owner,
                                            time,
                                            time,
                                            readings,
                                            {.countdown_length = [] { return std::chrono::seconds(15); },
                                             .action_type = [this] { return action_type; },
                                             .restriction_applies = [](core::LocalDateTime) { return true; },
                                             .run_lock_action = [](QWidget*) {},
                                             .restart_loop = [this] { ++restarts; },
                                             .admin_menu_requested = {}},
                                            [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(CountdownController, HeadlinesByReasonAndActionLinesByActionType) {
    const std::pair<RestrictionReason, const char*> headlines[] = {
        {RestrictionReason::rule, "制限時間となりました"},
        {RestrictionReason::available_time, "利用可能時間を超えました"},
        {RestrictionReason::none, "利用制限の対象となりました"}};
    for (const auto& [reason, text] : headlines) {
        controller.open(reason);
        EXPECT_EQ(label_text(*controller.window(), "headline_label"), text);
        controller.reset();
    }
    const std::pair<const char*, const char*> action_lines[] = {{"lock", "PCをロックします"},
                                                                {"sleep", "スリープします"},
                                                                {"shutdown", "シャットダウンします"},
                                                                {"custom", "指定動作を実行します"},
                                                                {"Lock", "アクションします"}};
    for (const auto& [type, text] : action_lines) {
        action_type = type;
        controller.open(RestrictionReason::rule);
        EXPECT_EQ(label_text(*controller.window(), "action_label"), text) << type;
        controller.reset();
    }
    EXPECT_EQ(restarts, 0) << "a reset never restarts the loop itself";
}

TEST_F(CountdownController, ASecondOpeningRaisesTheWindowInsteadOfOpeningAnother) {
    controller.open(RestrictionReason::rule);
    const QPointer<monitor::LockWindow> window = controller.window();
    time.advance(2s);
    controller.open(RestrictionReason::available_time);
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(window->number_label()->text(), "13") << "the running countdown goes on unchanged";
    EXPECT_EQ(label_text(*window, "headline_label"), "制限時間となりました");
}

TEST_F(CountdownController, EveryWindowDrawsItsButtonWithTheSamePaletteSoItsPicturesAreCachedOnce) {
    // The style caches a button's pictures per palette: a palette of each window's own would leave them
    // behind in the process-wide cache, window after window.
    std::vector<qint64> keys;
    for (int window = 0; window < 3; ++window) {
        controller.open(RestrictionReason::rule);
        QApplication::processEvents();
        keys.push_back(controller.window()->admin_button()->palette().cacheKey());
        controller.reset();
        test_support::flush_deferred_deletes();
    }
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_EQ(keys[2], keys[0]);
}

TEST_F(CountdownController, AResetCancelsTheStepsAndClosesTheWindow) {
    controller.open(RestrictionReason::rule);
    controller.reset();
    EXPECT_FALSE(controller.active());
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_EQ(time.pending_count(), 0u) << "neither the next step nor the focus request is left";
    EXPECT_EQ(lines, std::vector<std::string>{"Resetting countdown state."});
}

}  // namespace
