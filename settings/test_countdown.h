#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/common/console_sink.h"
#include "core/monitor/tick_decision.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "settings/test_countdown_window.h"
#include "widgets/prompts.h"

class QWidget;

namespace settings {

// The countdown the administrator starts from the basic tab to see how long it lasts and what the chosen
// action does: the main window hides, the test window counts down once a second and at zero runs the
// action as the editing model holds it, saved or not. Cancelling needs no password.
class TestCountdown {
  public:
    struct Hooks {
        std::function<std::int64_t()> countdown_seconds;  // the editing model's value, clamped
        std::function<std::string()> action_type;
        std::function<void(QWidget*)> run_lock_action;  // returns once it has started or its error was seen
    };

    TestCountdown(QWidget& main_window, core::Clock& clock, core::Timers& timers,
                  core_widgets::Prompts& prompts, Hooks hooks, core::ConsoleSink console);
    ~TestCountdown();
    TestCountdown(const TestCountdown&) = delete;
    TestCountdown& operator=(const TestCountdown&) = delete;

    // "テストカウントダウン開始".
    void start();
    // "カウントダウン中止".
    void cancel();
    bool active() const { return active_; }
    QWidget* window() const { return window_.data(); }

  private:
    void open(const std::string& action_type);
    void step(std::int64_t seconds_remaining);
    void reset();
    void close_window();
    void show_main_window();

    QWidget& main_window_;
    core::Clock& clock_;
    core::Timers& timers_;
    core_widgets::Prompts& prompts_;
    Hooks hooks_;
    core::ConsoleSink console_;
    core::ClockReadings readings_;
    bool active_ = false;
    QPointer<TestCountdownWindow> window_;
    std::optional<core::TimerId> step_timer_;
};

}  // namespace settings
