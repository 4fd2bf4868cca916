#include "monitor/ravik_app.h"

#include <QApplication>

#include "core/data_folder.h"
#include "core/handoff.h"
#include "core/password_store.h"
#include "core/widgets/look.h"
#include "platform/paths.h"

namespace monitor {

using core::LocalDateTime;
using core::RestrictionReason;

RavikApp::RavikApp(QWidget& root, MonitorServices services, std::function<void()> release_mutex)
    : root_(root),
      services_(std::move(services)),
      data_folder_(core::ProgramKind::monitor, services_.environment, services_.app_base_path),
      release_mutex_(std::move(release_mutex)) {
    // 1. Folders.
    APP_BASE_PATH = services_.app_base_path;
    DEFAULT_CSV_PATH = data_folder_.default_csv_path();

    // 2. The hidden root window, never shown.
    root_.setWindowTitle(QString::fromUtf8(APP_NAME));
    root_.hide();
    root_destroyed_ = QObject::connect(&root_, &QObject::destroyed, [this] { _cleanup_on_destroy(); });

    // 3. Enter on a focused button of any monitor window presses it.
    enter_filter_ = new core_widgets::EnterPressesFocusedButton(&root_);
    qApp->installEventFilter(enter_filter_);

    // 4. State.
    const LocalDateTime now = services_.clock.now();
    last_check_time = now;
    available_time_last_tick = now;
    settings.holiday_file = platform::path_to_utf8(DEFAULT_CSV_PATH);
    config_path = data_folder_.get_config_path(core::CONFIG_FILE);

    // 5. Settings, holidays and the password.
    load_settings();
    load_holiday_file();
    settings.password_hash = core::_load_password_hash_from_registry(services_.registry);

    // 7. The first tick, before the event loop starts.
    start_rule_check_timer();
}

RavikApp::~RavikApp() {
    QObject::disconnect(root_destroyed_);
    stop_rule_check_timer();
    if (countdown_job_id) {
        services_.timers.cancel(*countdown_job_id);
    }
    delete lock_window.data();
    delete enter_filter_.data();
}

void RavikApp::console(std::string_view line) const {
    if (services_.console) {
        services_.console(line);
    }
}

std::filesystem::path RavikApp::data_path(std::string_view file_name) const {
    return data_folder_.get_config_path(file_name);
}

bool RavikApp::load_settings() {
    const auto result = settings_loader_.load(config_path, settings, active_rules_data);
    if (result.status == core::SettingsReadResult::Status::failed) {
        console("Error loading settings: " + result.error);
    }
    return result.read_to_end();
}

std::int64_t RavikApp::_get_countdown_seconds() const {
    return core::countdown_seconds_in_use(core::Json(settings.countdown_seconds));
}

void RavikApp::start_rule_check_timer() {
    if (check_timer_id || is_countdown_active) {
        return;
    }
    check_rules();
}

void RavikApp::stop_rule_check_timer() {
    if (check_timer_id) {
        services_.timers.cancel(*check_timer_id);
        check_timer_id.reset();
    }
}

void RavikApp::rearm() {
    check_timer_id = services_.timers.start_once(std::chrono::milliseconds(RULE_CHECK_INTERVAL_MS),
                                                 [this] { check_rules(); });
}

bool RavikApp::is_time_skip(LocalDateTime now) const {
    return last_check_time && core::seconds_between(now, *last_check_time) > TIME_SKIP_THRESHOLD_SECONDS;
}

void RavikApp::check_rules() {
    // The tick that runs now is no longer scheduled; a direct call must not leave a second one pending.
    stop_rule_check_timer();

    // 1. Time skip.
    LocalDateTime now = services_.clock.now();
    if (is_time_skip(now)) {
        console("Time skip detected: " + core::format_seconds(core::seconds_between(now, *last_check_time)) +
                " seconds. Resetting state.");
        reset_countdown_state();
        available_time_last_tick = now;
    }
    // 2.
    last_check_time = now;

    // 3. Saved changes take effect at the next tick.
    load_settings();
    load_holiday_file();

    // 4. Resume request from the settings program: every temporary permission ends.
    if (consume_resume_monitor_request()) {
        snooze_until.reset();
        _clear_admin_override();
        startup_grace_until.reset();
        _clear_post_lock_login_watch();
        is_countdown_active = false;
        custom_action_waiting_for_restriction_clear = false;
    }

    // 5.
    now = services_.clock.now();

    // 6. Administrator override: time under it never counts as use.
    if (_is_admin_override_active(now)) {
        available_time_last_tick = now;
        rearm();
        return;
    }

    // 7. Waiting for the user to log on again after a lock.
    if (_defer_for_post_lock_login_if_needed(now)) {
        rearm();
        return;
    }

    // 8. Snooze: use still counts.
    if (snooze_until) {
        const LocalDateTime t = services_.clock.now();
        if (t < *snooze_until) {
            _track_available_time_usage(t);
            rearm();
            return;
        }
        snooze_until.reset();
    }

    // 9.
    now = services_.clock.now();
    _track_available_time_usage(now);

    // 10.
    const RestrictionReason reason = _get_restriction_reason(now);

    // 11. After a custom action no countdown opens until a tick finds no restriction.
    if (custom_action_waiting_for_restriction_clear) {
        if (reason == RestrictionReason::none) {
            custom_action_waiting_for_restriction_clear = false;
        }
        rearm();
        return;
    }

    // 12.
    if (reason != RestrictionReason::none) {
        if (_is_startup_grace_active(now)) {
            rearm();
            return;
        }
        stop_rule_check_timer();
        lock_countdown_window(reason);
        return;
    }

    // 13.
    rearm();
}

std::vector<core::RuleContext> RavikApp::_get_matching_rule_contexts(LocalDateTime now) const {
    return core::get_matching_rule_contexts(active_rules_data, holidays, now);
}

RestrictionReason RavikApp::_get_restriction_reason(LocalDateTime now) const {
    if (!_get_matching_rule_contexts(now).empty()) {
        return RestrictionReason::rule;
    }
    if (_is_available_time_limit_reached(now)) {
        return RestrictionReason::available_time;
    }
    return RestrictionReason::none;
}

bool RavikApp::_is_rule_satisfied(LocalDateTime now) const {
    return _get_restriction_reason(now) != RestrictionReason::none;
}

bool RavikApp::consume_resume_monitor_request() {
    return core::consume_resume_request(data_path(core::RESUME_FLAG_FILE));
}

std::string RavikApp::_create_unlock_auth_token() {
    return core::create_unlock_auth_token(data_path(core::UNLOCK_AUTH_TOKEN_FILE), services_.clock.epoch_seconds());
}

bool RavikApp::start_settings_program() {
    const core::ProgramStart start = core::start_settings_program(
        APP_BASE_PATH, services_.launcher, [this] { return _create_unlock_auth_token(); },
        [this](std::string_view line) { console(line); });
    if (!start.started()) {
        services_.prompts.show_error(&root_, QString::fromStdString(start.title), QString::fromStdString(start.message));
    }
    return start.started();
}

void RavikApp::_cleanup_on_destroy() {
    if (release_mutex_) {
        release_mutex_();
        release_mutex_ = nullptr;
    }
}

}  // namespace monitor
