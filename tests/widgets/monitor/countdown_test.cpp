#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "support/widgets/monitor_fixture.h"

namespace {

using core::Json;
using namespace std::chrono_literals;

// The monitor with the allowance check and the post-lock hook observable.
class ObservedRavikApp final : public monitor::RavikApp {
public:
    using RavikApp::RavikApp;
    bool allowance_spent = false;
    int post_lock_watches = 0;

protected:
    bool _is_available_time_limit_reached(core::LocalDateTime) const override { return allowance_spent; }
    void _begin_post_lock_login_watch() override { ++post_lock_watches; }
};

class Countdown : public test_support::MonitorFixture {
protected:
    Countdown() : MonitorFixture(monday(12, 0, 0)) {}

    void start_with(const Json& document) {
        write_settings(document);
        app = std::make_unique<ObservedRavikApp>(root, services());
    }
    ObservedRavikApp& observed() { return static_cast<ObservedRavikApp&>(*app); }

    static Json rule_until(const std::string& end) {
        return {{"rules", Json::array({every_day_rule("12:00", end)})}};
    }

    QString number() const { return app->lock_window->countdown_label()->text(); }
    QString label(const char* name) const {
        return app->lock_window->findChild<QLabel*>(name)->text();
    }
};

TEST_F(Countdown, CountsFromFifteenAndRunsTheActionFifteenSecondsLater) {
    QString number_at_action;
    actions.on_call = [&] { number_at_action = number(); };
    start_with(rule_until("13:00"));
    ASSERT_TRUE(app->lock_window);
    EXPECT_TRUE(app->lock_window->isVisible());
    EXPECT_EQ(app->lock_window->windowTitle(), "制限時間到達");
    EXPECT_EQ(label("headline_label"), "制限時間となりました");
    EXPECT_EQ(label("action_label"), "PCをロックします");
    EXPECT_EQ(label("unit_label"), "秒");

    for (int expected = 15; expected >= 1; --expected) {
        EXPECT_EQ(number(), QString::number(expected));
        EXPECT_TRUE(actions.calls.empty()) << "nothing runs before zero";
        time.advance(1s);
    }
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
    EXPECT_EQ(number_at_action, "0");
    EXPECT_EQ(observed().post_lock_watches, 1) << "an accepted lock starts the post-lock watch";
    EXPECT_EQ(count_lines("Executing LockWorkStation"), 1u);
}

TEST_F(Countdown, ARuleThatEndsDuringTheCountdownRunsNothing) {
    time.jump_clock(58s);  // 12:00:58; the window ends at 12:01
    start_with(rule_until("12:01"));
    ASSERT_TRUE(app->lock_window);
    time.advance(15s);
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_EQ(count_lines("Action cancelled: Rule is no longer satisfied at execution time."), 1u);
    EXPECT_FALSE(app->lock_window) << "the window closes and no new one opens";
    EXPECT_FALSE(app->is_countdown_active);
    EXPECT_TRUE(app->check_timer_id.has_value()) << "the loop runs again";
}

TEST_F(Countdown, AnyReasonAtZeroRunsTheAction) {
    time.jump_clock(58s);
    start_with(rule_until("12:01"));
    observed().allowance_spent = true;  // the rule window ends while the allowance is spent
    time.advance(15s);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
}

TEST_F(Countdown, HeadlinesByReason) {
    write_settings({{"lock_action", {{"action_type", "sleep"}}}});
    app = std::make_unique<ObservedRavikApp>(root, services());
    observed().allowance_spent = true;
    time.advance(5s);
    ASSERT_TRUE(app->lock_window);
    EXPECT_EQ(label("headline_label"), "利用可能時間を超えました");
    EXPECT_EQ(label("action_label"), "スリープします");
    app->reset_countdown_state();
    app->lock_countdown_window(core::RestrictionReason::none);
    EXPECT_EQ(label("headline_label"), "利用制限の対象となりました");
}

TEST_F(Countdown, ActionLabelsByActionType) {
    const std::pair<const char*, const char*> cases[] = {{"lock", "PCをロックします"},
                                                         {"sleep", "スリープします"},
                                                         {"shutdown", "シャットダウンします"},
                                                         {"custom", "指定動作を実行します"},
                                                         {"Lock", "アクションします"}};
    start_with({});
    for (const auto& [type, text] : cases) {
        app->settings.lock_action.action_type = type;
        app->reset_countdown_state();
        app->lock_countdown_window(core::RestrictionReason::rule);
        EXPECT_EQ(label("action_label"), text) << type;
    }
}

TEST_F(Countdown, ATimeSkipBetweenStepsCancelsAndAFreshCountdownFollows) {
    start_with(rule_until("13:00"));
    const QPointer<monitor::LockWindow> first = app->lock_window;
    time.advance(3s);
    time.jump_clock(61s);
    time.advance(1s);
    EXPECT_EQ(count_lines("Time skip detected during countdown: 62.0 seconds. Cancelling."), 1u);
    EXPECT_TRUE(actions.calls.empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the old window is gone";
    ASSERT_TRUE(app->lock_window) << "the rule still holds: a new window opens at once";
    EXPECT_EQ(number(), "15");
    EXPECT_EQ(count_lines("Time skip detected: "), 0u) << "the tick that follows sees no skip";
}

TEST_F(Countdown, TheCloseButtonDoesNothing) {
    start_with(rule_until("13:00"));
    EXPECT_FALSE(app->lock_window->close());
    EXPECT_TRUE(app->lock_window->isVisible());
    // The window manager's close request (the close button, Alt+F4).
    app->lock_window->windowHandle()->close();
    QApplication::processEvents();
    ASSERT_TRUE(app->lock_window);
    EXPECT_TRUE(app->lock_window->isVisible());
}

TEST_F(Countdown, EnterPressesTheAdministratorMenuButtonWithoutAClick) {
    start_with(rule_until("13:00"));
    QSignalSpy pressed(app->lock_window.data(), &monitor::LockWindow::admin_menu_requested);
    QApplication::processEvents();  // the window becomes idle and takes the focus
    QPushButton* button = app->lock_window->admin_button();
    EXPECT_EQ(button->text(), "管理者メニュー");
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(Countdown, AlwaysOnTopNotModalAndFixedInSize) {
    start_with(rule_until("13:00"));
    monitor::LockWindow& window = *app->lock_window;
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.size(), QSize(500, 285));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.resize_lock_window(365);
    EXPECT_EQ(window.size(), QSize(500, 365));
}

TEST(LockWindowPlacement, CentredWithTheFractionsDropped) {
    EXPECT_EQ(monitor::centred_on_screen({1920, 1080}, {500, 285}), QPoint(710, 398));
    EXPECT_EQ(monitor::centred_on_screen({1920, 1080}, {500, 365}), QPoint(710, 358));
    EXPECT_EQ(monitor::centred_on_screen({1366, 769}, {500, 285}), QPoint(433, 242));
}

TEST_F(Countdown, ASecondOpeningRaisesTheWindowInsteadOfOpeningAnother) {
    start_with(rule_until("13:00"));
    const QPointer<monitor::LockWindow> window = app->lock_window;
    time.advance(2s);
    app->lock_countdown_window(core::RestrictionReason::rule);
    EXPECT_EQ(app->lock_window, window);
    EXPECT_EQ(number(), "13") << "the running countdown goes on unchanged";
}

// Outcomes of the lock action.

TEST_F(Countdown, ARefusedLockLetsTheNextTickCountDownAgainAtOnce) {
    actions.lock_accepted = false;
    start_with(rule_until("13:00"));
    time.advance(15s);
    EXPECT_EQ(actions.calls.size(), 1u);
    EXPECT_EQ(observed().post_lock_watches, 0);
    ASSERT_TRUE(app->lock_window);
    EXPECT_EQ(number(), "15");
}

TEST_F(Countdown, AFailedShutdownShowsItsErrorOverTheCountdownWindow) {
    actions.shut_down_outcome = test_support::FakeSystemActions::exited_with(
        1, "Command 'shutdown /s /t 0 /f' returned non-zero exit status 1.");
    bool window_open_during_box = false;
    prompts.while_open = [&] { window_open_during_box = app->lock_window && app->lock_window->isVisible(); };
    start_with({{"lock_action", {{"action_type", "shutdown"}}}, {"rules", rule_until("13:00")["rules"]}});
    time.advance(15s);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"shut_down"});
    EXPECT_EQ(count_lines("Executing System Shutdown"), 1u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].title, "エラー");
    EXPECT_EQ(prompts.shown[0].owner, "lock_window");
    EXPECT_EQ(prompts.shown[0].text,
              "シャットダウンの実行に失敗しました: Command 'shutdown /s /t 0 /f' returned non-zero exit status 1.");
    EXPECT_TRUE(window_open_during_box) << "the window closes only after the box is dismissed";
}

TEST_F(Countdown, AFailedSleepShowsItsError) {
    actions.sleep_outcome = test_support::FakeSystemActions::exited_with(2, "status 2");
    start_with({{"lock_action", {{"action_type", "sleep"}}}, {"rules", rule_until("13:00")["rules"]}});
    time.advance(15s);
    EXPECT_EQ(count_lines("Executing System Sleep"), 1u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "スリープの実行に失敗しました: status 2");
}

TEST_F(Countdown, ACustomActionAlwaysWaitsForTheRestrictionToClear) {
    for (const char* target : {"notepad.exe", "   "}) {
        prompts.shown.clear();
        start_with({{"lock_action", {{"action_type", "custom"}, {"custom_target", target}}},
                    {"rules", rule_until("13:00")["rules"]}});
        time.advance(15s);
        EXPECT_TRUE(app->custom_action_waiting_for_restriction_clear) << target;
        EXPECT_FALSE(app->lock_window) << "no new countdown while the rule holds: " << target;
        time.advance(60s);
        EXPECT_FALSE(app->lock_window) << target;
    }
    EXPECT_EQ(shell.requests.size(), 1u) << "the empty target never reaches the shell";
    EXPECT_EQ(shell.requests[0].file, "notepad.exe");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "指定動作の実行に失敗しました: 実行するファイルまたはコマンドが設定されていません。");
}

TEST_F(Countdown, AnUnknownActionTypeRunsNothingAndCountsDownAgain) {
    start_with({{"lock_action", {{"action_type", "Lock"}}}, {"rules", rule_until("13:00")["rules"]}});
    time.advance(15s);
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_EQ(count_lines("Unknown action type: Lock"), 1u);
    EXPECT_TRUE(app->lock_window) << "a new countdown follows at once while the restriction lasts";
}

TEST_F(Countdown, APlatformWithoutActionsSkipsThemAndLeavesTheWaitFlag) {
    actions.is_available = false;
    start_with({{"lock_action", {{"action_type", "custom"}, {"custom_target", "x"}}},
                {"rules", rule_until("13:00")["rules"]}});
    time.advance(15s);
    EXPECT_EQ(count_lines("Non-Windows system. Skipping action: custom"), 1u);
    EXPECT_FALSE(app->custom_action_waiting_for_restriction_clear);
    EXPECT_TRUE(shell.requests.empty());
}

}  // namespace
