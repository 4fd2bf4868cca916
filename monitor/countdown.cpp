// The countdown window's part of RavikApp: open it, count down once per second, and at zero run the lock
// action if a restriction still applies.

#include <QTimer>

#include "monitor/ravik_app.h"

namespace monitor {
namespace {

QString headline_for(core::RestrictionReason reason) {
    switch (reason) {
        case core::RestrictionReason::rule:
            return QStringLiteral("制限時間となりました");
        case core::RestrictionReason::available_time:
            return QStringLiteral("利用可能時間を超えました");
        default:
            return QStringLiteral("利用制限の対象となりました");
    }
}

QString action_label_for(const std::string& action_type) {
    if (action_type == "lock") {
        return QStringLiteral("PCをロック");
    }
    if (action_type == "sleep") {
        return QStringLiteral("スリープ");
    }
    if (action_type == "shutdown") {
        return QStringLiteral("シャットダウン");
    }
    if (action_type == "custom") {
        return QStringLiteral("指定動作を実行");
    }
    return QStringLiteral("アクション");
}

}  // namespace

void RavikApp::lock_countdown_window(core::RestrictionReason reason) {
    is_countdown_active = true;
    if (lock_window) {
        lock_window->raise();
        return;
    }
    const std::int64_t seconds = _get_countdown_seconds();
    lock_window = new LockWindow(&root_, headline_for(reason),
                                 action_label_for(settings.lock_action.action_type) + QStringLiteral("します"),
                                 static_cast<int>(seconds));
    // Once the window is idle, Enter must press "管理者メニュー" without a click.
    QTimer::singleShot(0, lock_window.data(), [window = lock_window] {
        if (window) {
            window->force_focus_on_admin_button();
        }
    });
    start_countdown(seconds);
    if (lock_window) {
        lock_window->show();
    }
}

void RavikApp::start_countdown(std::int64_t seconds_remaining) {
    if (!is_countdown_active) {
        return;
    }
    const core::LocalDateTime now = services_.clock.now();
    if (is_time_skip(now)) {
        console("Time skip detected during countdown: " +
                core::format_seconds(core::seconds_between(now, *last_check_time)) + " seconds. Cancelling.");
        reset_countdown_state();
        last_check_time = now;
        start_rule_check_timer();
        return;
    }
    last_check_time = now;

    if (seconds_remaining > 0) {
        if (lock_window) {
            lock_window->show_number(QString::number(seconds_remaining));
        }
        countdown_job_id = services_.timers.start_once(
            std::chrono::milliseconds(1000), [this, seconds_remaining] { start_countdown(seconds_remaining - 1); });
        return;
    }

    countdown_job_id.reset();
    if (lock_window) {
        lock_window->show_number(QStringLiteral("0"));
    }
    if (_is_rule_satisfied(services_.clock.now())) {
        execute_lock_action();
    } else {
        console("Action cancelled: Rule is no longer satisfied at execution time.");
    }
    is_countdown_active = false;
    close_lock_window();
    start_rule_check_timer();
}

void RavikApp::reset_countdown_state() {
    console("Resetting countdown state.");
    if (countdown_job_id) {
        services_.timers.cancel(*countdown_job_id);
        countdown_job_id.reset();
    }
    is_countdown_active = false;
    close_lock_window();
}

void RavikApp::close_lock_window() {
    if (lock_window) {
        lock_window->close_window();
    }
    lock_window = nullptr;
}

}  // namespace monitor
