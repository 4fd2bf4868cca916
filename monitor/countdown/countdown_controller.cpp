#include "monitor/countdown/countdown_controller.h"

#include "widgets/lock_action_runner.h"

namespace monitor {

QString countdown_headline(core::RestrictionReason reason) {
    switch (reason) {
        case core::RestrictionReason::rule:
            return QStringLiteral("制限時間となりました");
        case core::RestrictionReason::available_time:
            return QStringLiteral("利用可能時間を超えました");
        default:
            return QStringLiteral("利用制限の対象となりました");
    }
}

CountdownController::CountdownController(QWidget& owner, core::Clock& clock, core::Timers& timers,
                                         core::ClockReadings& readings, Hooks hooks,
                                         core::ConsoleSink console)
    : owner_(owner),
      clock_(clock),
      timers_(timers),
      readings_(readings),
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))) {}

CountdownController::~CountdownController() {
    if (step_timer_) {
        timers_.cancel(*step_timer_);
    }
    if (focus_timer_) {
        timers_.cancel(*focus_timer_);
    }
    delete window_.data();
}

void CountdownController::open(core::RestrictionReason reason) {
    active_ = true;
    if (window_) {
        window_->raise();
        return;
    }
    const std::int64_t seconds = hooks_.countdown_seconds();
    window_ = new LockWindow(&owner_, countdown_headline(reason),
                             core_widgets::lock_action_label(hooks_.action_type()) + QStringLiteral("します"),
                             static_cast<int>(seconds));
    QObject::connect(window_, &LockWindow::admin_menu_requested, window_, [this] {
        if (hooks_.admin_menu_requested) {
            hooks_.admin_menu_requested();
        }
    });
    // Once the window is idle, Enter must press "管理者メニュー" without a click.
    focus_timer_ = timers_.start_once(std::chrono::milliseconds(0), [this] {
        focus_timer_.reset();
        if (window_) {
            window_->force_focus_on_admin_button();
        }
    });
    step(seconds);
    if (window_) {
        window_->show();
    }
}

void CountdownController::step(std::int64_t seconds_remaining) {
    step_timer_.reset();
    if (!active_) {
        return;
    }
    const core::LocalDateTime now = clock_.now();
    if (const auto skipped = readings_.take(now)) {
        console_("Time skip detected during countdown: " + core::format_seconds(*skipped) +
                 " seconds. Cancelling.");
        reset();
        hooks_.restart_loop();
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
    if (hooks_.restriction_applies(clock_.now())) {
        hooks_.run_lock_action(window_.data());
    } else {
        console_("Action cancelled: Rule is no longer satisfied at execution time.");
    }
    active_ = false;
    close_window();
    hooks_.restart_loop();
}

void CountdownController::reset() {
    console_("Resetting countdown state.");
    dismiss();
}

void CountdownController::dismiss() {
    if (step_timer_) {
        timers_.cancel(*step_timer_);
        step_timer_.reset();
    }
    active_ = false;
    close_window();
}

void CountdownController::close_window() {
    if (focus_timer_) {
        timers_.cancel(*focus_timer_);
        focus_timer_.reset();
    }
    if (window_) {
        window_->close_window();
    }
    window_ = nullptr;
}

}  // namespace monitor
