#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data_folder.h"
#include "core/holiday_calendar.h"
#include "core/local_time.h"
#include "core/monitor_settings.h"
#include "core/restriction_reason.h"
#include "core/schedule.h"
#include "core/timers.h"
#include "core/widgets/look.h"
#include "monitor/lock_window.h"
#include "monitor/monitor_services.h"

namespace monitor {

inline constexpr int RULE_CHECK_INTERVAL_MS = 5000;
// A clock difference strictly greater than this between two readings of the tick or the countdown is a
// time skip: the PC slept or the clock was changed.
inline constexpr double TIME_SKIP_THRESHOLD_SECONDS = 60.0;
inline constexpr char APP_NAME[] = "MirevaneApp";
inline constexpr char MUTEX_NAME[] = "Local\\MirevaneApp_Mutex";
inline constexpr char LOCK_FILE_NAME[] = "Ravik.lock";

// The resident monitor: owns the hidden root window, the rule-check loop and its state for the life of the
// process. Every 5 seconds a tick re-reads the settings and decides whether a restriction applies; when one
// does, the loop stops and the countdown takes over until it restarts the loop.
class RavikApp {
public:
    // Runs the start-up steps and the first tick before it returns. `release_mutex` is called when the
    // root window is destroyed.
    RavikApp(QWidget& root, MonitorServices services, std::function<void()> release_mutex = {});
    virtual ~RavikApp();
    RavikApp(const RavikApp&) = delete;
    RavikApp& operator=(const RavikApp&) = delete;

    // The loop.
    void start_rule_check_timer();
    void stop_rule_check_timer();
    void check_rules();

    core::RestrictionReason _get_restriction_reason(core::LocalDateTime now) const;
    bool _is_rule_satisfied(core::LocalDateTime now) const;
    std::vector<core::RuleContext> _get_matching_rule_contexts(core::LocalDateTime now) const;

    // The settings document; true when it existed and was read to the end.
    bool load_settings();
    std::int64_t _get_countdown_seconds() const;

    // The countdown window.
    void lock_countdown_window(core::RestrictionReason reason);
    void start_countdown(std::int64_t seconds_remaining);
    void reset_countdown_state();

    // What happens when the countdown reaches zero.
    void execute_lock_action();

    // Hand-offs to the settings program.
    bool consume_resume_monitor_request();
    std::string _create_unlock_auth_token();
    // Starts the settings program with a fresh unlock token; shows the error box and gives false when it
    // cannot be started.
    bool start_settings_program();

    void _cleanup_on_destroy();

    // State of the loop (see the constructor for the order in which it is set up).
    std::optional<core::TimerId> check_timer_id;
    std::optional<core::TimerId> countdown_job_id;
    QPointer<LockWindow> lock_window;
    bool is_countdown_active = false;
    std::optional<core::LocalDateTime> last_check_time;
    std::optional<core::LocalDateTime> snooze_until;
    std::optional<core::LocalDateTime> admin_override_until;
    std::optional<std::string> admin_override_mode;
    std::optional<core::LocalDateTime> startup_grace_until;
    bool waiting_for_session_unlock = false;
    bool post_lock_session_seen_locked = false;
    std::optional<core::LocalDateTime> post_lock_watch_started_at;
    bool custom_action_waiting_for_restriction_clear = false;
    core::LocalDateTime available_time_last_tick;
    core::MonitorSettings settings;
    core::Json active_rules_data = core::Json::array();
    core::HolidayCalendar holidays;
    bool holiday_update_warning_shown = false;
    std::filesystem::path config_path;
    std::filesystem::path APP_BASE_PATH;
    std::filesystem::path DEFAULT_CSV_PATH;

private:
    void rearm();
    bool is_time_skip(core::LocalDateTime now) const;
    void console(std::string_view line) const;
    void close_lock_window();
    // A file of the data folder (the folder is made again when it was removed).
    std::filesystem::path data_path(std::string_view file_name) const;
    void show_action_error(const QString& text);

protected:
    // Checks that other parts of the monitor fill in; each is inactive until then.
    void load_holiday_file() {}
    void _clear_admin_override() {}
    void _clear_post_lock_login_watch() {}
    bool _is_admin_override_active(core::LocalDateTime) { return false; }
    bool _defer_for_post_lock_login_if_needed(core::LocalDateTime) { return false; }
    void _track_available_time_usage(core::LocalDateTime now) { available_time_last_tick = now; }
    virtual bool _is_available_time_limit_reached(core::LocalDateTime) const { return false; }
    bool _is_startup_grace_active(core::LocalDateTime) const { return false; }
    virtual void _begin_post_lock_login_watch() {}

private:
    core::MonitorSettingsLoader settings_loader_;
    QWidget& root_;
    MonitorServices services_;
    core::DataFolder data_folder_;
    std::function<void()> release_mutex_;
    QPointer<core_widgets::EnterPressesFocusedButton> enter_filter_;
    QMetaObject::Connection root_destroyed_;
};

}  // namespace monitor
