#include "monitor/loop/rule_check_loop.h"

#include "core/handoff/handoff.h"
#include "core/schedule/schedule.h"

namespace monitor {

using core::LocalDateTime;
using core::RestrictionReason;

RuleCheckLoop::RuleCheckLoop(core::Clock& clock, core::Timers& timers, core::ClockReadings& readings,
                             Duties duties, Files files, core::ConsoleSink console)
    : clock_(clock),
      timers_(timers),
      readings_(readings),
      duties_(duties),
      files_(std::move(files)),
      console_(core::or_silent(std::move(console))) {}

RuleCheckLoop::~RuleCheckLoop() {
    stop();
}

void RuleCheckLoop::reload() {
    const auto result = loader_.load(files_.settings, settings_, rules_);
    if (result.failed()) {
        console_("Error loading settings: " + result.error);
    }
    duties_.holidays.reload(holidays_);
}

void RuleCheckLoop::start() {
    if (timer_ || (countdown_ != nullptr && countdown_->active())) {
        return;
    }
    check_rules();
}

void RuleCheckLoop::stop() {
    if (timer_) {
        timers_.cancel(*timer_);
        timer_.reset();
    }
}

void RuleCheckLoop::pause() {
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
        timer_.reset();
        check_rules();
    });
}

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
    if (const auto skipped = readings_.take(now)) {
        console_("Time skip detected: " + core::format_seconds(*skipped) + " seconds. Resetting state.");
        if (countdown_ != nullptr) {
            countdown_->reset();
        }
        duties_.usage.write_off_until(now);
    }

    // Saved changes take effect at the next tick.
    reload();
    if (core::consume_resume_request(files_.resume_flag)) {
        end_temporary_permissions();
    }

    now = clock_.now();
    core::TickGateFacts facts{.snooze_until = snooze_until_, .now = now};
    facts.override_active = duties_.admin_override.active(now);
    facts.deferred_for_post_lock = !facts.override_active && duties_.post_lock_watch.defer(now);
    if (snooze_until_) {
        facts.now = clock_.now();
    }
    switch (core::gate_tick(facts)) {
        case core::TickGate::under_override:
            duties_.usage.write_off_until(now);
            rearm();
            return;
        case core::TickGate::deferred:
            rearm();
            return;
        case core::TickGate::snoozed:
            duties_.usage.account_until(facts.now);
            rearm();
            return;
        case core::TickGate::snooze_over:
            snooze_until_.reset();
            break;
        case core::TickGate::judge:
            break;
    }

    now = clock_.now();
    duties_.usage.account_until(now);
    const RestrictionReason reason = restriction_reason(now);
    // The grace is asked only when it could hold a countdown back: asking ends a grace that is over.
    const bool grace_active =
        reason != RestrictionReason::none && !waiting_for_custom_action_ && duties_.login_grace.active(now);
    const core::TickVerdict verdict = core::judge_tick(reason, waiting_for_custom_action_, grace_active);
    if (verdict.end_custom_action_wait) {
        waiting_for_custom_action_ = false;
    }
    if (verdict.open_countdown && countdown_ != nullptr) {
        countdown_->open(reason);
        return;
    }
    rearm();
}

bool RuleCheckLoop::rule_window_open(LocalDateTime now) const {
    return !core::get_matching_rule_contexts(rules_, holidays_, now).empty();
}

RestrictionReason RuleCheckLoop::restriction_reason(LocalDateTime now) const {
    if (rule_window_open(now)) {
        return RestrictionReason::rule;
    }
    if (duties_.usage.limit_reached(now)) {
        return RestrictionReason::available_time;
    }
    return RestrictionReason::none;
}

}  // namespace monitor
