/*
 * Runs the monitor's periodic tick. Each tick clears any pending timer, tells the tick listener,
 * handles a detected time skip, re-reads the settings, holidays and notices, and takes in a resume
 * request. The override, the post-lock watch and the snooze then decide whether the tick is judged
 * at all; a tick that is not judged only accounts for or writes off use, shows any due notice and
 * re-arms. A judged tick counts use, finds the restriction reason, and either hands control to the
 * countdown without re-arming or shows notices and arms a one-shot timer 5 seconds later, so at
 * most one tick is pending, held in timer_.
 */
#include "monitor/loop/rule_check_loop.h"

#include "core/handoff/handoff.h"

namespace monitor {

using core::LocalDateTime;
using core::RestrictionReason;

// notices_ is built from console_ after or_silent has wrapped it; this relies on console_ being
// initialised before notices_.
RuleCheckLoop::RuleCheckLoop(core::Clock& clock, core::Timers& timers, core::ClockReadings& readings,
                             Duties duties, Files files, std::function<core::DesktopState()> desktop_state,
                             core::ConsoleSink console)
    : clock_(clock),
      timers_(timers),
      readings_(readings),
      duties_(duties),
      files_(std::move(files)),
      desktop_state_(std::move(desktop_state)),
      console_(core::or_silent(std::move(console))),
      notices_(console_) {}

RuleCheckLoop::~RuleCheckLoop() {
    // The pending tick's callback captures this, so it is cancelled here.
    stop();
}

void RuleCheckLoop::reload() {
    // A failed load is only logged; the tick goes on with whatever settings_ then holds.
    const auto result = loader_.load(files_.settings, settings_);
    if (result.failed()) {
        console_("Error loading settings: " + result.error);
    }
    // Uses the holiday path from the settings just loaded, so it must come after the settings
    // load.
    duties_.holidays.reload(settings_.holiday_file, holidays_);
    notices_.reload(files_.notices);
}

void RuleCheckLoop::start() {
    // A running countdown restarts the loop through start when it is done; until then a call here
    // does nothing.
    if (timer_ || (countdown_ != nullptr && countdown_->active())) {
        return;
    }
    // The tick either re-arms itself or opens a countdown.
    check_rules();
}

// With nothing scheduled this does nothing, which lets check_rules call it on every tick.
void RuleCheckLoop::stop() {
    if (timer_) {
        timers_.cancel(*timer_);
        timer_.reset();
    }
}

void RuleCheckLoop::pause() {
    // paused_ is set only when a tick was pending, so resume after pausing an idle loop, for
    // example during a countdown, schedules nothing.
    if (timer_) {
        stop();
        paused_ = true;
    }
}

void RuleCheckLoop::resume() {
    if (paused_) {
        paused_ = false;
        rearm();
    }
}

void RuleCheckLoop::rearm() {
    timer_ = timers_.start_once(std::chrono::milliseconds(RULE_CHECK_INTERVAL_MS), [this] {
        // Cleared before the tick so that the tick's own stop finds nothing to cancel and its
        // rearm can store the new id.
        timer_.reset();
        check_rules();
    });
}

// Reached only through a consumed resume request: it drops the snooze, the admin override, the
// login grace, the post-lock watch and the custom-action wait together.
void RuleCheckLoop::end_temporary_permissions() {
    snooze_until_.reset();
    duties_.admin_override.clear();
    duties_.login_grace.clear();
    duties_.post_lock_watch.clear();
    waiting_for_custom_action_ = false;
}

void RuleCheckLoop::check_rules() {
    // A direct call must not leave a second tick pending.
    stop();

    LocalDateTime now = clock_.now();
    if (ticked_) {
        ticked_(now);
    }
    // A skip discards the countdown and the notices' progress, and it writes off use up to now, so
    // the skipped span is never counted.
    if (const auto skipped = readings_.take(now)) {
        console_("Time skip detected: " + core::format_seconds(*skipped) + " seconds. Resetting state.");
        if (countdown_ != nullptr) {
            countdown_->reset();
        }
        duties_.usage.write_off_until(now);
        notices_.restart();
        if (time_skipped_) {
            time_skipped_(*skipped);
        }
    }

    // Saved changes take effect at the next tick.
    reload();
    // Any temporary permission ends before this tick is gated, so the request takes effect in the
    // same tick.
    if (core::consume_resume_request(files_.resume_flag)) {
        end_temporary_permissions();
    }

    // Read again after the reload, so the snapshot and the gate use the same moment.
    now = clock_.now();
    const core::TickSnapshot tick = snapshot(now);
    const core::OverrideCheck override_state = duties_.admin_override.check(now);
    if (override_state.ended_at) {
        // Time under the override is never counted.
        duties_.usage.write_off_until(*override_state.ended_at);
    }
    core::TickGateFacts facts{
        .override_active = override_state.active, .snooze_until = snooze_until_, .now = now};
    // The post-lock watch is consulted only without an override, and it is told whether this tick
    // would face a restriction.
    facts.deferred_for_post_lock =
        !facts.override_active &&
        duties_.post_lock_watch.defer(tick, restriction_reason(tick) != RestrictionReason::none);
    switch (core::gate_tick(facts)) {
        // Under an override, use is written off rather than counted, and notices are given the
        // override's end.
        case core::TickGate::under_override:
            duties_.usage.write_off_until(now);
            notify(tick, override_state.until, std::nullopt);
            rearm();
            return;
        // A deferred tick neither counts use nor shows notices.
        case core::TickGate::deferred:
            rearm();
            return;
        case core::TickGate::snoozed:
            duties_.usage.account_until(tick);
            notify(tick, std::nullopt, snooze_until_);
            rearm();
            return;
        // A snooze that has ended is cleared, and the tick falls through to be judged.
        case core::TickGate::snooze_over:
            snooze_until_.reset();
            break;
        case core::TickGate::judge:
            break;
    }

    // Use is counted up to this tick before the reason is asked, so an available-time limit
    // reached during the last interval is seen now.
    duties_.usage.account_until(tick);
    const RestrictionReason reason = restriction_reason(tick);
    // The grace is asked only when it could hold a countdown back: asking ends a grace that is over.
    const bool grace_active =
        reason != RestrictionReason::none && !waiting_for_custom_action_ && duties_.login_grace.active(tick);
    const core::TickVerdict verdict = core::judge_tick(reason, waiting_for_custom_action_, grace_active);
    if (verdict.end_custom_action_wait) {
        waiting_for_custom_action_ = false;
    }
    // With no countdown set, a verdict to open one falls through to notices and a re-arm. After
    // opening, the loop stays stopped until the countdown calls start.
    if (verdict.open_countdown && countdown_ != nullptr) {
        if (notice_display_.close) {
            notice_display_.close();
        }
        countdown_->open(reason);
        return;
    }
    notify(tick, std::nullopt, std::nullopt);
    rearm();
}

void RuleCheckLoop::notify(const core::TickSnapshot& tick, std::optional<LocalDateTime> override_until,
                           std::optional<LocalDateTime> snooze_until) {
    // Today's use is looked up only when a notice may come.
    const core::AheadFacts facts{.override_until = override_until,
                                 .snooze_until = snooze_until,
                                 .used_today = notices_.enabled()
                                                   ? duties_.usage.used_on(core::date_of(tick.now))
                                                   : std::chrono::seconds(0)};
    const std::optional<core::DueNotice> due = notices_.on_tick(tick, facts);
    if (due && notice_display_.show) {
        notice_display_.show(*due);
    }
}

core::TickSnapshot RuleCheckLoop::snapshot(LocalDateTime now) const {
    // Without a desktop-state function, the desktop counts as undetermined.
    return core::take_tick_snapshot(now, settings_, holidays_,
                                    desktop_state_ ? desktop_state_() : core::DesktopState::undetermined,
                                    countdown_ != nullptr && countdown_->active());
}

// Gives an answer that depends only on the time, the settings and the holidays, for callers
// outside a tick such as the countdown and the start-up login grace.
bool RuleCheckLoop::restriction_applies(LocalDateTime now) const {
    // Neither the desktop nor the countdown counts for whether a restriction applies.
    const core::TickSnapshot tick =
        core::take_tick_snapshot(now, settings_, holidays_, core::DesktopState::undetermined, false);
    return restriction_reason(tick) != RestrictionReason::none;
}

RestrictionReason RuleCheckLoop::restriction_reason(const core::TickSnapshot& tick) const {
    // A rule window takes precedence: when both hold, the reason is rule, not available time.
    if (tick.rule_window_open()) {
        return RestrictionReason::rule;
    }
    if (duties_.usage.limit_reached(tick)) {
        return RestrictionReason::available_time;
    }
    return RestrictionReason::none;
}

}  // namespace monitor
