#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/common/console_sink.h"
#include "core/monitor/tick_decision.h"
#include "core/schedule/restriction_reason.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "monitor/countdown/lock_window.h"
#include "monitor/loop/rule_check_loop.h"
#include "widgets/countdown_stepper.h"

class QWidget;

namespace monitor {

// The headline of the countdown window for a restriction reason.
QString countdown_headline(core::RestrictionReason reason);

// Owns the countdown window: opens it for a restriction, counts down once per second and at zero runs the
// lock action if a restriction still applies; then closes the window and restarts the rule-check loop.
class CountdownController final : public Countdown {
  public:
    struct Hooks {
        std::function<std::chrono::seconds()> countdown_length;
        std::function<std::string()> action_type;
        std::function<bool(core::LocalDateTime)> restriction_applies;
        // Runs the lock action over the window; returns once it has started or its error was dismissed.
        std::function<void(QWidget* window)> run_lock_action;
        std::function<void()> restart_loop;
        // The window's "管理者メニュー" was pressed.
        std::function<void()> admin_menu_requested;
    };

    CountdownController(QWidget& owner, core::Clock& clock, core::Timers& timers,
                        core::ClockReadings& readings, Hooks hooks, core::ConsoleSink console);
    ~CountdownController() override;
    CountdownController(const CountdownController&) = delete;
    CountdownController& operator=(const CountdownController&) = delete;

    bool active() const override { return stepper_.active(); }
    void open(core::RestrictionReason reason) override;
    void reset() override;
    // Ends the countdown without its action, as the administrator's menu does: the pending step cancelled,
    // the window closed, the countdown no longer active. The caller restarts the rule check.
    void dismiss();

    // The open window, or null.
    LockWindow* window() const;

  private:
    LockWindow* make_window(core::RestrictionReason reason, int seconds);
    void at_zero(QWidget* window);
    void cancel_focus_request();

    QWidget& owner_;
    core::Clock& clock_;
    core::Timers& timers_;
    Hooks hooks_;
    core::ConsoleSink console_;
    std::optional<core::TimerId> focus_timer_;
    core_widgets::CountdownStepper stepper_;
};

}  // namespace monitor
