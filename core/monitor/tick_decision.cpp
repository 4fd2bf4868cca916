/*
 * Holds the monitor tick's pure decisions. ClockReadings detects time skips across tick and
 * countdown readings. gate_tick picks what a tick does before accounting, with the override first,
 * then the post-lock wait, then the snooze. judge_tick turns the restriction reason into the
 * tick's verdict.
 */
#include "core/monitor/tick_decision.h"

namespace core {

std::optional<double> ClockReadings::take(LocalDateTime now) {
    // last_ moves even on a skip, so the next gap starts from `now`. A backward change gives a
    // negative gap. A gap of exactly 60.0 is no skip, while 60.5 is.
    const double gap = seconds_between(now, last_);
    last_ = now;
    if (gap > TIME_SKIP_THRESHOLD_SECONDS) {
        return gap;
    }
    return std::nullopt;
}

TickGate gate_tick(const TickGateFacts& facts) {
    if (facts.override_active) {
        return TickGate::under_override;
    }
    if (facts.deferred_for_post_lock) {
        return TickGate::deferred;
    }
    if (facts.snooze_until) {
        return facts.now < *facts.snooze_until ? TickGate::snoozed : TickGate::snooze_over;
    }
    return TickGate::judge;
}

TickVerdict judge_tick(RestrictionReason reason, bool waiting_for_custom_action, bool grace_active) {
    const bool restricted = reason != RestrictionReason::none;
    // While waiting after a custom action no countdown opens and the grace is not consulted. The
    // wait ends at the first tick without a restriction.
    if (waiting_for_custom_action) {
        return {.open_countdown = false, .end_custom_action_wait = !restricted};
    }
    return {.open_countdown = restricted && !grace_active, .end_custom_action_wait = false};
}

}  // namespace core
