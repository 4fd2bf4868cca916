/*
 * Tests NoticeTiming, which decides on each tick whether an advance notice is due before a coming
 * restriction moment. on_tick takes the current time, the restriction ahead (its kind and moment,
 * or none), the leads in minutes, the countdown's length and whether the tick is fresh, meaning a
 * start-up or a time skip. It returns at most one due notice, with its lead and the minutes left.
 * The run helper simulates a 5-second tick loop with optional clock jumps, so each case reads as a
 * list of notices by seconds before the moment.
 */
#include "core/monitor/notice_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::LocalDateTime;
using std::chrono::seconds;

// The window opens at 22:00 on Monday 2026-12-14.
const LocalDateTime MOMENT = core::make_local_date_time(2026, 12, 14, 22, 0, 0);
// before(600) is 21:50:00, ten minutes ahead of the moment.
LocalDateTime before(double seconds_before) {
    return core::add_seconds(MOMENT, -seconds_before);
}

// One notice as run records it: the seconds before the moment when it appeared, the lead it
// belongs to, and the minutes left it shows.
struct Shown {
    double seconds_before;
    int lead;
    int minutes_left;
    bool operator==(const Shown&) const = default;
};

// Ticks every 5 seconds from `from` to the moment; each of `jumps` moves the clock once, at the tick that
// reaches its first value, to its second (a time skip: that tick is fresh). The first tick is fresh (a
// start-up).
std::vector<Shown> run(double from, const std::vector<int>& leads, seconds countdown,
                       std::vector<std::pair<double, double>> jumps = {}) {
    core::NoticeTiming timing;
    std::vector<Shown> shown;
    // left counts down in steps of 5; a jump's first value must lie on this grid from `from`, or
    // the exact comparison below never matches.
    double left = from;
    bool fresh = true;
    // The loop stops once the moment is reached, so left 0 is never ticked; guard caps the loop if
    // jumps keep sending the clock back.
    for (int guard = 0; left > 0 && guard < 10'000; ++guard) {
        for (auto jump = jumps.begin(); jump != jumps.end(); ++jump) {
            if (left == jump->first) {
                left = jump->second;
                fresh = true;
                // Each jump fires once: it is erased, then the loop breaks at once because erase
                // invalidates the iterator.
                jumps.erase(jump);
                break;
            }
        }
        const auto due =
            timing.on_tick(before(left), core::RestrictionAhead{core::NoticeKind::rule_window, MOMENT}, leads,
                           countdown, fresh);
        if (due) {
            shown.push_back({left, due->lead_minutes, due->minutes_left});
        }
        // Only the first tick and a tick just jumped to are fresh.
        fresh = false;
        left -= 5;
    }
    return shown;
}

TEST(NoticeTiming, OnceForEachLeadOnTheFirstTickThatReachesIt) {
    // From 900 seconds the 10-minute lead appears at 600 and the 1-minute lead at 60. A start-up
    // at 180 is already inside the 10-minute lead, so that lead is dropped. A lead is dropped when
    // it is shorter than the countdown (60 < 120 seconds), but a lead equal to the countdown (120
    // seconds) is kept. A jump to 301 lands just outside the 5-minute lead, so the notice comes at
    // the next tick, 296; that is 4.93 minutes, rounded up to 5.
    const struct {
        const char* name;
        double from;
        std::vector<int> leads;
        seconds countdown;
        std::vector<std::pair<double, double>> jumps;
        std::vector<Shown> expected;
    } cases[] = {
        {"leads 10 and 1 from a quarter of an hour before",
         900,
         {10, 1},
         seconds(15),
         {},
         {{600, 10, 10}, {60, 1, 1}}},
        {"a start-up 3 minutes before: only the 1-minute notice",
         180,
         {10, 1},
         seconds(15),
         {},
         {{60, 1, 1}}},
        {"a start-up inside every lead: none", 50, {10, 1}, seconds(15), {}, {}},
        {"a lead inside the countdown's length: none", 900, {1}, seconds(120), {}, {}},
        {"a lead just outside the countdown's length", 900, {2}, seconds(120), {}, {{120, 2, 2}}},
        {"a skip forward past the 10-minute lead drops it",
         900,
         {10, 1},
         seconds(15),
         {{720, 170}},
         {{60, 1, 1}}},
        {"a skip back after the 10-minute notice does not repeat it",
         900,
         {10, 1},
         seconds(15),
         {{590, 660}},
         {{600, 10, 10}, {60, 1, 1}}},
        {"a skip to just outside a lead keeps it; minutes left rounded up",
         900,
         {5},
         seconds(15),
         {{605, 301}},
         {{296, 5, 5}}},
    };
    // Each case runs its own NoticeTiming, so no state carries from one case to the next.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.from, c.leads, c.countdown, c.jumps), c.expected) << c.name;
    }
}

TEST(NoticeTiming, AMomentFirstSeenWithinSeveralLeadsShowsTheNearestOnce) {
    // A rule saved 4 minutes before its start: the 5-minute lead is the nearest reached; the 10-minute one
    // is not shown as well.
    core::NoticeTiming timing;
    const core::RestrictionAhead ahead{core::NoticeKind::rule_window, MOMENT};
    // With no restriction ahead there is no notice, and the moment is first seen only at 235
    // seconds.
    EXPECT_EQ(timing.on_tick(before(300), std::nullopt, {10, 5, 1}, seconds(15), false), std::nullopt);
    const auto due = timing.on_tick(before(235), ahead, {10, 5, 1}, seconds(15), false);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->lead_minutes, 5);
    // 235 seconds over 60 is 3.92, which rounds up to 4.
    EXPECT_EQ(due->minutes_left, 4) << "3 min 55 s rounds up";
    EXPECT_EQ(timing.on_tick(before(230), ahead, {10, 5, 1}, seconds(15), false), std::nullopt)
        << "the next tick in the same minute";
    // The 1-minute lead is still reached later and shown on its own.
    EXPECT_EQ(timing.on_tick(before(60), ahead, {10, 5, 1}, seconds(15), false)->lead_minutes, 1);
}

TEST(NoticeTiming, ANewMomentHasItsOwnNotices) {
    // The override ends at 22:00; then the administrator grants another half hour.
    core::NoticeTiming timing;
    const core::RestrictionAhead first{core::NoticeKind::extension_end, MOMENT};
    const core::RestrictionAhead later{core::NoticeKind::extension_end, core::add_seconds(MOMENT, 1800)};
    ASSERT_TRUE(timing.on_tick(before(600), first, {10}, seconds(15), false).has_value());
    // The new moment is 22:30, so 39 minutes 55 seconds are left, outside its 10-minute lead; the
    // first moment's notice does not stand in for it.
    EXPECT_EQ(timing.on_tick(before(595), later, {10}, seconds(15), false), std::nullopt);
    // At 22:20 exactly ten minutes remain before the new moment, so its own 10-minute notice is
    // due.
    const auto due = timing.on_tick(core::add_seconds(MOMENT, 1200), later, {10}, seconds(15), false);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->kind, core::NoticeKind::extension_end);
    EXPECT_EQ(due->moment, later.moment);
}

}  // namespace
