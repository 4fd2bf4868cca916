/*
 * Runs the test countdown. start resets the clock readings and opens the window, then step ticks
 * once a second through one-shot timers, each scheduling the next with one second less. At zero it
 * runs the lock action and restores the main window. A detected time skip or a cancel ends it
 * early without running the action. active_ guards the entry points, and window_ becomes null once
 * the window is closed.
 */
#include "settings/test_countdown.h"

#include "core/time/local_time.h"
#include "widgets/lock_action_runner.h"

namespace settings {

TestCountdown::TestCountdown(QWidget& main_window, core::Clock& clock, core::Timers& timers,
                             core_widgets::Prompts& prompts, Hooks hooks, core::ConsoleSink console)
    : main_window_(main_window),
      clock_(clock),
      timers_(timers),
      prompts_(prompts),
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))),
      readings_(clock.now()) {}

TestCountdown::~TestCountdown() {
    if (step_timer_) {
        timers_.cancel(*step_timer_);
    }
    delete window_.data();
}

void TestCountdown::start() {
    if (active_) {
        prompts_.show_warning(&main_window_, QStringLiteral("警告"),
                              QStringLiteral("既にカウントダウンが進行中です。"));
        return;
    }
    const std::string action_type = hooks_.action_type();
    readings_ = core::ClockReadings(clock_.now());  // the first step sees no time skip
    open(action_type);
}

void TestCountdown::open(const std::string& action_type) {
    active_ = true;
    if (window_) {
        window_->raise();
        return;
    }
    main_window_.hide();
    const std::int64_t seconds = hooks_.countdown_seconds();
    window_ = new TestCountdownWindow(&main_window_, core_widgets::lock_action_label(action_type),
                                      static_cast<int>(seconds));
    // The window is the connection's context, so the slot goes away with the window.
    QObject::connect(window_, &TestCountdownWindow::cancel_requested, window_, [this] { cancel(); });
    // Runs before show. With zero seconds, the action runs here and the window is already closed,
    // which is why show is guarded.
    step(seconds);
    if (window_) {
        window_->show();
    }
}

void TestCountdown::step(std::int64_t seconds_remaining) {
    // The timer that called this has already fired and is one-shot, so its id is dropped.
    step_timer_.reset();
    if (!active_) {
        return;
    }
    if (const auto skipped = readings_.take(clock_.now())) {
        console_("Time skip detected during countdown: " + core::format_seconds(*skipped) + " seconds.");
        // Ends without running the action. reset does not show the main window, so it is shown
        // here.
        reset();
        show_main_window();
        return;
    }
    if (seconds_remaining > 0) {
        if (window_) {
            window_->show_number(QString::number(seconds_remaining));
        }
        step_timer_ = timers_.start_once(std::chrono::milliseconds(1000),
                                         [this, seconds_remaining] { step(seconds_remaining - 1); });
        return;
    }
    if (window_) {
        // Painted now: a sleep or shutdown command blocks the event loop until it ends.
        window_->show_number(QStringLiteral("0"));
        window_->repaint();
    }
    hooks_.run_lock_action(window_.data());
    active_ = false;
    close_window();
    show_main_window();
}

void TestCountdown::cancel() {
    if (!active_) {
        return;
    }
    if (step_timer_) {
        timers_.cancel(*step_timer_);
        step_timer_.reset();
    }
    active_ = false;
    close_window();
    show_main_window();
    prompts_.show_info(&main_window_, QStringLiteral("中断"),
                       QStringLiteral("カウントダウンを中止しました。"));
}

void TestCountdown::reset() {
    console_("Resetting countdown state.");
    if (step_timer_) {
        timers_.cancel(*step_timer_);
        step_timer_.reset();
    }
    active_ = false;
    close_window();
}

void TestCountdown::close_window() {
    if (window_) {
        window_->close_window();
    }
    window_ = nullptr;
}

void TestCountdown::show_main_window() {
    main_window_.show();
}

}  // namespace settings
