#include "core/monitor/restriction_ahead.h"

#include "core/monitor/usage_ledger.h"
#include "core/schedule/next_rule_start.h"
#include "core/schedule/schedule.h"

namespace core {
namespace {

std::optional<RestrictionAhead> next_window(const TickSnapshot& tick, LocalDateTime after) {
    if (const auto start = next_rule_window_start(tick.settings.rules, tick.calendar, after)) {
        return RestrictionAhead{NoticeKind::rule_window, *start};
    }
    return std::nullopt;
}

// Whether the allowance is spent at `moment` with `used` seconds of use on that moment's date.
bool allowance_spent(const TickSnapshot& tick, LocalDateTime moment, std::chrono::seconds used) {
    return tick.settings.available_time_enabled &&
           used >= allowance_on(tick.settings, date_of(moment), tick.calendar);
}

// After an override or a snooze ends at `end`: that end when a restriction applies then, else the next rule
// window after it.
std::optional<RestrictionAhead> after_extension(const TickSnapshot& tick, LocalDateTime end,
                                                std::chrono::seconds used_at_end) {
    const bool same_day = date_of(end) == date_of(tick.now);
    if (first_open_rule(tick.settings.rules, tick.calendar, end) ||
        allowance_spent(tick, end, same_day ? used_at_end : std::chrono::seconds(0))) {
        return RestrictionAhead{NoticeKind::extension_end, end};
    }
    return next_window(tick, end);
}

}  // namespace

std::optional<RestrictionAhead> restriction_ahead(const TickSnapshot& tick, const AheadFacts& facts) {
    if (tick.countdown_active) {
        return std::nullopt;
    }
    const bool counting = tick.desktop == DesktopState::unlocked && !tick.rule_window_open();
    // An override or a snooze holds a rule window off: its end is what comes next, inside a window too.
    if (facts.override_until && *facts.override_until > tick.now) {
        // Time under an override is never counted.
        return after_extension(tick, *facts.override_until, facts.used_today);
    }
    if (facts.snooze_until && *facts.snooze_until > tick.now) {
        const auto snoozed = std::chrono::duration_cast<std::chrono::seconds>(*facts.snooze_until - tick.now);
        return after_extension(tick, *facts.snooze_until,
                               facts.used_today + (counting ? snoozed : std::chrono::seconds(0)));
    }
    if (tick.rule_window_open()) {
        return std::nullopt;
    }
    std::optional<RestrictionAhead> ahead = next_window(tick, tick.now);
    if (counting && tick.settings.available_time_enabled) {
        const std::chrono::seconds allowance = allowance_on(tick.settings, date_of(tick.now), tick.calendar);
        if (facts.used_today < allowance) {
            const LocalDateTime spent = tick.now + (allowance - facts.used_today);
            // Only within today: at midnight the next date starts afresh.
            if (date_of(spent) == date_of(tick.now) && (!ahead || spent < ahead->moment)) {
                ahead = RestrictionAhead{NoticeKind::allowance, spent};
            }
        }
    }
    return ahead;
}

}  // namespace core
