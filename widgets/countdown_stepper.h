#pragma once

#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/common/console_sink.h"
#include "core/monitor/tick_decision.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "widgets/countdown_window.h"

class QWidget;

namespace core_widgets {

// The seconds of a countdown window, alike in both programs: it opens the window, shows the seconds left
// once a second on the injected timers, ends the countdown without its action when the clock jumped
// between two steps, and at zero paints 0 and hands the window to the action before closing it. Each
// program makes its own window and says what the action is and what follows the end.
class CountdownStepper {
  public:
    struct Hooks {
        std::function<std::chrono::seconds()> countdown_length;
        // At zero, the window still open and painted with 0 (null if it is gone); returns once the action
        // has started or its error was dismissed.
        std::function<void(QWidget* window)> at_zero;
        // The countdown ended by itself, at zero or after a time skip; its window is closed.
        std::function<void()> ended;
        // The window is about to close, for whatever the program started alongside it. May be empty.
        std::function<void()> closing_window;
    };
    // Makes the window of a countdown of `seconds`, not yet shown.
    using MakeWindow = std::function<CountdownWindow*(int seconds)>;

    // `time_skip_note` ends the console line of a time skip, after "… seconds.".
    CountdownStepper(core::Clock& clock, core::Timers& timers, core::ClockReadings& readings, Hooks hooks,
                     core::ConsoleSink console, std::string time_skip_note = {});
    ~CountdownStepper();
    CountdownStepper(const CountdownStepper&) = delete;
    CountdownStepper& operator=(const CountdownStepper&) = delete;

    bool active() const { return active_; }
    // Starts the countdown with a window from `make_window`, or raises the window of the running one.
    void open(const MakeWindow& make_window);
    // Ends the countdown without its action and without `ended`: the pending step cancelled, the window
    // closed.
    void stop();
    // Says "Resetting countdown state." and stops.
    void reset();

    // The open window, or null.
    CountdownWindow* window() const { return window_.data(); }

  private:
    void step(std::int64_t seconds_remaining);
    void close_window();

    core::Clock& clock_;
    core::Timers& timers_;
    core::ClockReadings& readings_;
    Hooks hooks_;
    core::ConsoleSink console_;
    std::string time_skip_note_;

    bool active_ = false;
    std::optional<core::TimerId> step_timer_;
    QPointer<CountdownWindow> window_;
};

}  // namespace core_widgets
