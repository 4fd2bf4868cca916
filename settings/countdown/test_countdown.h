#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/common/console_sink.h"
#include "core/monitor/tick_decision.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "settings/countdown/test_countdown_window.h"
#include "widgets/countdown_stepper.h"
#include "widgets/prompts.h"

class QWidget;

namespace settings {

// The countdown the administrator starts from the basic tab to see how long it lasts and what the chosen
// action does: the main window hides, the test window counts down once a second and at zero runs the
// action as the editing model holds it, saved or not. Cancelling needs no password.
class TestCountdown {
  public:
    struct Hooks {
        std::function<std::chrono::seconds()> countdown_length;  // the editing model's value, clamped
        std::function<std::string()> action_type;
        std::function<void(QWidget*)> run_lock_action;  // returns once it has started or its error was seen
    };

    TestCountdown(QWidget& main_window, core::Clock& clock, core::Timers& timers,
                  core_widgets::Prompts& prompts, Hooks hooks, core::ConsoleSink console);
    TestCountdown(const TestCountdown&) = delete;
    TestCountdown& operator=(const TestCountdown&) = delete;

    // "テストカウントダウン開始".
    void start();
    // "カウントダウン中止".
    void cancel();
    bool active() const { return stepper_.active(); }
    QWidget* window() const { return stepper_.window(); }

  private:
    QWidget& main_window_;
    core::Clock& clock_;
    core_widgets::Prompts& prompts_;
    Hooks hooks_;
    core::ClockReadings readings_;
    core_widgets::CountdownStepper stepper_;
};

}  // namespace settings
