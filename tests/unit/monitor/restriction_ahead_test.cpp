/*
 * Tests restriction_ahead, which takes a tick snapshot and AheadFacts (override end, snooze end,
 * minutes used today) and returns the earliest moment a countdown would open, with its kind. That
 * moment can be the next rule window, the point where the daily allowance runs out at the present
 * pace, or the end of an override or snooze that would leave a restriction in force.
 * take_tick_snapshot builds the snapshot the same way for every case.
 */
#include "core/monitor/restriction_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using core::Json;
using core::LocalDateTime;
using core::NoticeKind;
using core::RestrictionAhead;
using std::chrono::minutes;

// Monday 2026-12-14.
LocalDateTime at(int hour, int minute) {
    // Every case falls on a Monday, the one day the rule below is set for.
    return core::make_local_date_time(2026, 12, 14, hour, minute, 0);
}

// The rule is parsed through monitor_rules from JSON, just as the settings file holds it. Every
// day's allowance is 60 minutes, but it only counts when allowance_on is set.
core::MonitorSettings with_rule(const std::string& start, const std::string& end, bool allowance_on = false) {
    core::MonitorSettings settings;
    settings.rules = core::monitor_rules(Json::array(
        {{{"active", true}, {"start_time", start}, {"end_time", end}, {"days", {{"mon", true}}}}}));
    settings.available_time_enabled = allowance_on;
    settings.allowance.fill(minutes(60));
    return settings;
}

// A plain day: no override, no snooze, just the minutes already used.
core::AheadFacts used(int minutes_used) {
    return {
        .override_until = std::nullopt, .snooze_until = std::nullopt, .used_today = minutes(minutes_used)};
}
core::AheadFacts overridden_until(LocalDateTime end) {
    return {.override_until = end, .snooze_until = std::nullopt, .used_today = minutes(0)};
}
core::AheadFacts snoozed_until(LocalDateTime end, int minutes_used) {
    return {.override_until = std::nullopt, .snooze_until = end, .used_today = minutes(minutes_used)};
}

TEST(RestrictionAhead, TheEarliestMomentACountdownWouldOpen) {
    // With 50 of 60 minutes used at 12:00, the allowance runs out at 12:10, unless a window at
    // 12:05 comes first. A locked desktop counts no use, so only the 22:00 window lies ahead. At
    // 12:40, inside the 12:30–14:00 window, an override ending at 13:00 ends within the window and
    // so gives extension_end. A snooze to 12:05 with 58 minutes used ends with the allowance
    // spent, as 58 plus 5 passes 60; with 10 minutes used the next window wins. A running
    // countdown yields nothing.
    const struct {
        const char* name;
        core::MonitorSettings settings;
        LocalDateTime now;
        core::DesktopState desktop;
        bool countdown;
        core::AheadFacts facts;
        std::optional<RestrictionAhead> expected;
    } cases[] = {
        {"the next rule window", with_rule("22:00", "05:00"), at(21, 0), core::DesktopState::unlocked, false,
         used(0), RestrictionAhead{NoticeKind::rule_window, at(22, 0)}},
        {"inside a rule window: none", with_rule("22:00", "05:00"), at(22, 30), core::DesktopState::unlocked,
         false, used(0), std::nullopt},
        {"while a countdown runs: none", with_rule("22:00", "05:00"), at(21, 0), core::DesktopState::unlocked,
         true, used(0), std::nullopt},
        {"the allowance at the present pace", with_rule("22:00", "05:00", true), at(12, 0),
         core::DesktopState::unlocked, false, used(50), RestrictionAhead{NoticeKind::allowance, at(12, 10)}},
        {"a rule window before the allowance's end", with_rule("12:05", "13:00", true), at(12, 0),
         core::DesktopState::unlocked, false, used(50), RestrictionAhead{NoticeKind::rule_window, at(12, 5)}},
        {"no use counted on a locked desktop: the allowance does not run out",
         with_rule("22:00", "05:00", true), at(12, 0), core::DesktopState::locked, false, used(50),
         RestrictionAhead{NoticeKind::rule_window, at(22, 0)}},
        {"an override ending inside a rule window", with_rule("12:30", "14:00"), at(12, 40),
         core::DesktopState::unlocked, false, overridden_until(at(13, 0)),
         RestrictionAhead{NoticeKind::extension_end, at(13, 0)}},
        {"an override ending before a rule window: the window", with_rule("14:00", "15:00"), at(12, 40),
         core::DesktopState::unlocked, false, overridden_until(at(13, 0)),
         RestrictionAhead{NoticeKind::rule_window, at(14, 0)}},
        {"a snooze whose end finds the allowance spent", with_rule("22:00", "05:00", true), at(12, 0),
         core::DesktopState::unlocked, false, snoozed_until(at(12, 5), 58),
         RestrictionAhead{NoticeKind::extension_end, at(12, 5)}},
        {"a snooze whose end finds nothing: the next window", with_rule("22:00", "05:00", true), at(12, 0),
         core::DesktopState::unlocked, false, snoozed_until(at(12, 5), 10),
         RestrictionAhead{NoticeKind::rule_window, at(22, 0)}},
    };
    // The calendar is empty, so Monday 2026-12-14 is an ordinary Monday.
    const core::HolidayCalendar calendar;
    for (const auto& c : cases) {
        const core::TickSnapshot tick =
            core::take_tick_snapshot(c.now, c.settings, calendar, c.desktop, c.countdown);
        EXPECT_EQ(core::restriction_ahead(tick, c.facts), c.expected) << c.name;
    }
}

}  // namespace
