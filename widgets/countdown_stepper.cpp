#include "widgets/countdown_stepper.h"

#include "core/time/local_time.h"

namespace core_widgets {

CountdownStepper::CountdownStepper(core::Clock& clock, core::Timers& timers, core::ClockReadings& readings,
                                   Hooks hooks, core::ConsoleSink console, std::string time_skip_note)
    : clock_(clock),
      timers_(timers),
      readings_(readings),
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))),
      time_skip_note_(std::move(time_skip_note)) {}

CountdownStepper::~CountdownStepper() {
    if (step_timer_) {
        timers_.cancel(*step_timer_);
    }
    delete window_.data();
}

void CountdownStepper::open(const MakeWindow& make_window) {
    active_ = true;
    if (window_) {
        window_->raise();
        return;
    }
    const std::int64_t seconds = hooks_.countdown_length().count();
    window_ = make_window(static_cast<int>(seconds));
    step(seconds);
    if (window_) {
        window_->show();
    }
}

void CountdownStepper::step(std::int64_t seconds_remaining) {
    step_timer_.reset();
    if (!active_) {
        return;
    }
    if (const auto skipped = readings_.take(clock_.now())) {
        console_("Time skip detected during countdown: " + core::format_seconds(*skipped) + " seconds." +
                 time_skip_note_);
        reset();
        hooks_.ended();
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
    hooks_.at_zero(window_.data());
    active_ = false;
    close_window();
    hooks_.ended();
}

void CountdownStepper::stop() {
    if (step_timer_) {
        timers_.cancel(*step_timer_);
        step_timer_.reset();
    }
    active_ = false;
    close_window();
}

void CountdownStepper::reset() {
    console_("Resetting countdown state.");
    stop();
}

void CountdownStepper::close_window() {
    if (hooks_.closing_window) {
        hooks_.closing_window();
    }
    if (window_) {
        window_->close_window();
    }
    window_ = nullptr;
}

}  // namespace core_widgets
