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
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))),
      stepper_(clock, timers, readings,
               {.countdown_length = [this] { return hooks_.countdown_length(); },
                .at_zero = [this](QWidget* window) { at_zero(window); },
                .ended = [this] { hooks_.restart_loop(); },
                .closing_window = [this] { cancel_focus_request(); }},
               console_, " Cancelling.") {}

CountdownController::~CountdownController() {
    cancel_focus_request();
}

LockWindow* CountdownController::window() const {
    return static_cast<LockWindow*>(stepper_.window());
}

void CountdownController::open(core::RestrictionReason reason) {
    stepper_.open([this, reason](int seconds) { return make_window(reason, seconds); });
}

LockWindow* CountdownController::make_window(core::RestrictionReason reason, int seconds) {
    auto* made = new LockWindow(
        &owner_, countdown_headline(reason),
        core_widgets::lock_action_label(hooks_.action_type()) + QStringLiteral("します"), seconds);
    QObject::connect(made, &LockWindow::admin_menu_requested, made, [this] {
        if (hooks_.admin_menu_requested) {
            hooks_.admin_menu_requested();
        }
    });
    // Once the window is idle, Enter must press "管理者メニュー" without a click.
    focus_timer_ = timers_.start_once(std::chrono::milliseconds(0), [this] {
        focus_timer_.reset();
        if (LockWindow* open_window = window()) {
            open_window->force_focus_on_admin_button();
        }
    });
    return made;
}

void CountdownController::at_zero(QWidget* window) {
    if (hooks_.restriction_applies(clock_.now())) {
        hooks_.run_lock_action(window);
    } else {
        console_("Action cancelled: Rule is no longer satisfied at execution time.");
    }
}

void CountdownController::reset() {
    stepper_.reset();
}

void CountdownController::dismiss() {
    stepper_.stop();
}

void CountdownController::cancel_focus_request() {
    if (focus_timer_) {
        timers_.cancel(*focus_timer_);
        focus_timer_.reset();
    }
}

}  // namespace monitor
