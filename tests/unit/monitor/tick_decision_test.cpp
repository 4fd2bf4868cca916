/*
 * Tests three steps of the monitor's per-tick decision. ClockReadings keeps the last clock reading
 * and reports a forward gap of more than 60 seconds as a time skip. gate_tick decides whether an
 * override, a post-lock deferral or a snooze holds the tick before any restriction is judged.
 * judge_tick turns the restriction reason, a pending custom-action wait and an active login grace
 * into a verdict: whether to open the countdown and whether the wait ends.
 */
#include "core/monitor/tick_decision.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using core::RestrictionReason;
using core::TickGate;

core::LocalDateTime at(int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, 14, hour, minute, second);
}

TEST(ClockReadings, OnlyAGapOfMoreThanSixtySecondsForwardIsATimeSkip) {
    struct Case {
        double gap;
        bool skip;
    };
    // 60.0 seconds is not a skip but 60.001 is; backward and zero gaps never are. A skip reports
    // its gap in seconds.
    for (const Case c : {Case{5.0, false}, Case{60.0, false}, Case{60.001, true}, Case{300.5, true},
                         Case{-3600.0, false}, Case{0.0, false}}) {
        core::ClockReadings readings(at(12, 0));
        const auto later = core::add_seconds(at(12, 0), c.gap);
        const auto skipped = readings.take(later);
        EXPECT_EQ(skipped.has_value(), c.skip) << c.gap;
        if (skipped) {
            EXPECT_DOUBLE_EQ(*skipped, c.gap);
        }
        // The reading is stored even when it is a skip, so the next gap is measured from it.
        EXPECT_EQ(readings.last(), later) << "every reading is kept, a skip included";
    }
}

// Only the gap to the previous reading counts, so small gaps never add up to a skip.
TEST(ClockReadings, EachGapIsMeasuredFromThePreviousReading) {
    core::ClockReadings readings(at(12, 0));
    for (int step = 1; step <= 30; ++step) {  // 30 steps of 50 s: 25 minutes, never a skip
        EXPECT_FALSE(readings.take(core::add_seconds(at(12, 0), 50.0 * step)).has_value()) << step;
    }
}

TEST(TickGate, TheChecksAreTakenInOrderAndTheFirstThatHoldsDecides) {
    struct Case {
        const char* name;
        bool override_active;
        bool deferred;
        std::optional<core::LocalDateTime> snooze_until;
        TickGate expected;
    };
    // Override outranks deferral, and deferral outranks snooze. A snooze ending half a second
    // after now still runs, a snooze ending exactly at now is over, and no snooze lets the tick be
    // judged.
    const Case cases[] = {
        {"nothing holds", false, false, std::nullopt, TickGate::judge},
        {"override", true, false, std::nullopt, TickGate::under_override},
        {"override before deferral and snooze", true, true, at(12, 5), TickGate::under_override},
        {"deferral before snooze", false, true, at(12, 5), TickGate::deferred},
        {"snooze running", false, false, at(12, 0, 0.5), TickGate::snoozed},
        {"snooze ends at its instant", false, false, at(12, 0), TickGate::snooze_over},
        {"snooze over", false, false, at(11, 59), TickGate::snooze_over},
    };
    for (const Case& c : cases) {
        const core::TickGateFacts facts{.override_active = c.override_active,
                                        .deferred_for_post_lock = c.deferred,
                                        .snooze_until = c.snooze_until,
                                        .now = at(12, 0)};
        EXPECT_EQ(core::gate_tick(facts), c.expected) << c.name;
    }
}

// The verdict pairs whether the countdown opens with whether a custom-action wait ends.
TEST(TickVerdict, ARestrictionOpensTheCountdownUnlessACustomActionWaitOrAGraceHoldsIt) {
    struct Case {
        RestrictionReason reason;
        bool waiting;
        bool grace;
        core::TickVerdict expected;
    };
    // A grace or a pending wait keeps the countdown shut while a restriction holds; with no
    // restriction a pending wait ends, even under a grace.
    const Case cases[] = {
        {RestrictionReason::none, false, false, {false, false}},
        {RestrictionReason::rule, false, false, {true, false}},
        {RestrictionReason::available_time, false, false, {true, false}},
        {RestrictionReason::rule, false, true, {false, false}},
        {RestrictionReason::none, false, true, {false, false}},
        // After a custom action: no countdown while the restriction lasts, the wait ends once it clears.
        {RestrictionReason::rule, true, false, {false, false}},
        {RestrictionReason::available_time, true, false, {false, false}},
        {RestrictionReason::none, true, false, {false, true}},
        {RestrictionReason::none, true, true, {false, true}},
    };
    for (const Case& c : cases) {
        // The restriction reason's text names the failing case in the message.
        EXPECT_EQ(core::judge_tick(c.reason, c.waiting, c.grace), c.expected)
            << core::restriction_reason_text(c.reason) << " waiting=" << c.waiting << " grace=" << c.grace;
    }
}

}  // namespace
