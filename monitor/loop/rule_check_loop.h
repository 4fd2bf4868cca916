#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "core/common/console_sink.h"
#include "core/monitor/monitor_duties.h"
#include "core/monitor/notice_watch.h"
#include "core/monitor/tick_decision.h"
#include "core/monitor/tick_snapshot.h"
#include "core/schedule/holiday_calendar.h"
#include "core/schedule/restriction_reason.h"
#include "core/settings/monitor_settings.h"
#include "core/time/clock.h"
#include "core/time/timers.h"

namespace monitor {

inline constexpr int RULE_CHECK_INTERVAL_MS = 5000;

// What the loop hands over to while a restriction is counted down.
class Countdown {
  public:
    virtual ~Countdown() = default;
    virtual bool active() const = 0;
    virtual void open(core::RestrictionReason reason) = 0;
    // Cancels a running countdown without any action.
    virtual void reset() = 0;
};

// The rule-check loop: every 5 seconds re-reads the settings and the holidays and decides whether a
// restriction applies now. When one does, the loop stops and the countdown takes over until it restarts it.
class RuleCheckLoop {
  public:
    struct Duties {
        core::HolidaySource& holidays;
        core::AdminOverride& admin_override;
        core::PostLockWatch& post_lock_watch;
        core::UsageAccounting& usage;
        core::LoginGrace& login_grace;
    };
    struct Files {
        std::filesystem::path settings;     // Mirevane.json
        std::filesystem::path resume_flag;  // ravik_resume_now.flag
        std::filesystem::path notices;      // Mirevane_notices.json
    };
    // Where the notices before a restriction go.
    struct NoticeDisplay {
        std::function<void(const core::DueNotice&)> show;
        // A countdown opens: an open notice has said its piece.
        std::function<void()> close;
    };

    // `desktop_state` asks the system once per tick whether the user's desktop is in use.
    RuleCheckLoop(core::Clock& clock, core::Timers& timers, core::ClockReadings& readings, Duties duties,
                  Files files, std::function<core::DesktopState()> desktop_state, core::ConsoleSink console);
    ~RuleCheckLoop();
    RuleCheckLoop(const RuleCheckLoop&) = delete;
    RuleCheckLoop& operator=(const RuleCheckLoop&) = delete;

    // Set once, before the loop starts.
    void set_countdown(Countdown& countdown) { countdown_ = &countdown; }
    void set_notice_display(NoticeDisplay display) { notice_display_ = std::move(display); }
    // Told of each tick, with the clock's moment at its start.
    void set_tick_listener(std::function<void(core::LocalDateTime now)> listener) {
        ticked_ = std::move(listener);
    }
    // Told of each time skip a tick finds, with its seconds.
    void set_time_skip_listener(std::function<void(double seconds)> listener) {
        time_skipped_ = std::move(listener);
    }

    // Re-reads the settings document, the holiday file and the notices file, as every tick does.
    void reload();
    // Runs one tick at once unless one is scheduled or a countdown is active.
    void start();
    void stop();
    // One tick.
    void check_rules();
    bool scheduled() const { return timer_.has_value(); }
    // Holds back the scheduled tick while something blocks the event loop's owner (a download); resuming
    // schedules it again, a full interval later. Nothing to do when no tick was scheduled.
    void pause();
    void resume();
    // Reads the holiday file again, outside a tick.
    void reload_holidays() { duties_.holidays.reload(settings_.holiday_file, holidays_); }

    // What a tick at `now` knows, with the settings and holidays of the last reading.
    core::TickSnapshot snapshot(core::LocalDateTime now) const;
    core::RestrictionReason restriction_reason(const core::TickSnapshot& tick) const;
    // Whether a restriction applies at `now`, with the settings and holidays of the last reading.
    bool restriction_applies(core::LocalDateTime now) const;

    // No countdown opens before `until`; use still counts meanwhile.
    void snooze(core::LocalDateTime until) { snooze_until_ = until; }
    void clear_snooze() { snooze_until_.reset(); }
    // No countdown opens until a tick finds no restriction.
    void wait_for_restriction_to_clear() { waiting_for_custom_action_ = true; }

    const core::MonitorSettings& settings() const { return settings_; }
    core::MonitorSettings& settings() { return settings_; }
    const core::HolidayCalendar& holidays() const { return holidays_; }

  private:
    void rearm();
    void end_temporary_permissions();
    // Shows the notice due at this tick, if any, given the override or the snooze in force.
    void notify(const core::TickSnapshot& tick, std::optional<core::LocalDateTime> override_until,
                std::optional<core::LocalDateTime> snooze_until);

    core::Clock& clock_;
    core::Timers& timers_;
    core::ClockReadings& readings_;
    Duties duties_;
    Files files_;
    std::function<core::DesktopState()> desktop_state_;
    core::ConsoleSink console_;
    Countdown* countdown_ = nullptr;
    NoticeDisplay notice_display_;
    std::function<void(core::LocalDateTime)> ticked_;
    std::function<void(double)> time_skipped_;

    std::optional<core::TimerId> timer_;
    bool paused_ = false;
    std::optional<core::LocalDateTime> snooze_until_;
    bool waiting_for_custom_action_ = false;
    core::MonitorSettingsLoader loader_;
    core::MonitorSettings settings_;
    core::HolidayCalendar holidays_;
    core::NoticeWatch notices_;
};

}  // namespace monitor
