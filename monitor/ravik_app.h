#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/handoff/handoff.h"
#include "core/monitor/admin_override_store.h"
#include "core/monitor/login_grace_period.h"
#include "core/monitor/monitor_holidays.h"
#include "core/monitor/post_lock_login_watch.h"
#include "core/monitor/tick_decision.h"
#include "core/monitor/usage_ledger.h"
#include "core/settings/data_folder.h"
#include "monitor/countdown/admin_menu.h"
#include "monitor/countdown/countdown_controller.h"
#include "monitor/holidays/holiday_update.h"
#include "monitor/loop/rule_check_loop.h"
#include "monitor/monitor_services.h"
#include "monitor/records/guard_check.h"
#include "monitor/records/monitor_record.h"
#include "widgets/lock_action_runner.h"
#include "widgets/look.h"
#include "widgets/notice_window.h"

class QWidget;

namespace monitor {

inline constexpr char APP_NAME[] = "MirevaneApp";
inline constexpr const char* MUTEX_NAME = core::MONITOR_MUTEX_NAME;
inline constexpr char LOCK_FILE_NAME[] = "Ravik.lock";

// The resident monitor: wires the rule-check loop, the countdown and the lock actions together for the
// life of the process. Construction reads the settings, the holidays and the password, and runs the first
// tick before it returns, so a restriction that applies at start-up opens the countdown at once.
class RavikApp {
  public:
    RavikApp(QWidget& root, MonitorServices services);
    ~RavikApp();
    RavikApp(const RavikApp&) = delete;
    RavikApp& operator=(const RavikApp&) = delete;

    // Starts the settings program with a fresh unlock token; shows the error box and gives false when it
    // cannot be started.
    bool start_settings_program();

    // The settings in force: the last good read of the settings document and the stored password value.
    const core::MonitorSettings& settings() const { return loop_.settings(); }
    const core::HolidayCalendar& holidays() const { return loop_.holidays(); }
    MonitorHolidayUpdate& holiday_update() { return holiday_update_; }
    // The logon session is ending (logoff or shutdown): the record says the monitor stopped cleanly.
    void session_ending() { record_.stop_for_session_end(); }

  private:
    // The monitor's own duties, with the stand-ins the services give in their place.
    RuleCheckLoop::Duties duties();

    QWidget& root_;
    MonitorServices services_;
    core::DataFolder data_folder_;
    MonitorRecord record_;
    core::LoginGracePeriod login_grace_;
    core::PostLockLoginWatch post_lock_watch_;
    core::AdminOverrideStore admin_override_;
    core::MonitorHolidayFile holiday_file_;
    core::UsageLedger usage_;
    core::ClockReadings readings_;
    RuleCheckLoop loop_;
    MonitorHolidayUpdate holiday_update_;
    core_widgets::LockActionRunner lock_actions_;
    CountdownController countdown_;
    core_widgets::NoticePresenter notices_;
    AdminMenu admin_menu_;
    QPointer<core_widgets::EnterPressesFocusedButton> enter_filter_;
    std::optional<GuardCheck> guard_check_;
};

}  // namespace monitor
