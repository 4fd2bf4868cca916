#include "settings/countdown/test_countdown.h"

#include "widgets/lock_action_runner.h"

namespace settings {

TestCountdown::TestCountdown(QWidget& main_window, core::Clock& clock, core::Timers& timers,
                             core_widgets::Prompts& prompts, Hooks hooks, core::ConsoleSink console)
    : main_window_(main_window),
      clock_(clock),
      prompts_(prompts),
      hooks_(std::move(hooks)),
      readings_(clock.now()),
      stepper_(clock, timers, readings_,
               {.countdown_length = [this] { return hooks_.countdown_length(); },
                .at_zero = [this](QWidget* window) { hooks_.run_lock_action(window); },
                .ended = [this] { main_window_.show(); },
                .closing_window = nullptr},
               std::move(console)) {}

void TestCountdown::start() {
    if (stepper_.active()) {
        prompts_.show_warning(&main_window_, QStringLiteral("警告"),
                              QStringLiteral("既にカウントダウンが進行中です。"));
        return;
    }
    const QString action_label = core_widgets::lock_action_label(hooks_.action_type());
    readings_ = core::ClockReadings(clock_.now());  // the first step sees no time skip
    stepper_.open([this, &action_label](int seconds) {
        main_window_.hide();
        auto* window = new TestCountdownWindow(&main_window_, action_label, seconds);
        QObject::connect(window, &TestCountdownWindow::cancel_requested, window, [this] { cancel(); });
        return window;
    });
}

void TestCountdown::cancel() {
    if (!stepper_.active()) {
        return;
    }
    stepper_.stop();
    main_window_.show();
    prompts_.show_info(&main_window_, QStringLiteral("中断"),
                       QStringLiteral("カウントダウンを中止しました。"));
}

}  // namespace settings
