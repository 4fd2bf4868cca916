// The notices before a restriction as the rule-check loop gives them: read from their own file on every
// tick, shown once per lead, quiet without the file, and closed when the countdown opens. When exactly a
// notice is due is the core's rule and is tested there.

#include <gtest/gtest.h>

#include "support/widgets/rule_check_loop_fixture.h"

namespace {

using core::Json;
using core::NoticeKind;
using core::RestrictionReason;
using namespace std::chrono_literals;

// Records each notice the loop hands to its display and counts close requests, so tests check what
// would be shown without any window. The start defaults to Monday 21:45, fifteen minutes before
// the 22:00 window most tests set, so both the 10- and 1-minute leads still lie ahead.
class LoopNotices : public test_support::RuleCheckLoop {
  protected:
    explicit LoopNotices(core::LocalDateTime start = monday(21, 45)) : RuleCheckLoop(start) {
        // Both callbacks capture this: show appends the due notice to `shown`, close increments
        // `closed`, so the fixture must outlive the loop's use of them.
        loop.set_notice_display({.show = [this](const core::DueNotice& due) { shown.push_back(due); },
                                 .close = [this] { ++closed; }});
    }
    void write_notices(const std::string& text) { folder.write("Mirevane/Mirevane_notices.json", text); }
    // Keeps only console lines starting with "Notice", in the order written, which catches both
    // the "Notices on/off" summary and each "Notice shown" line.
    std::vector<std::string> notice_lines() const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.starts_with("Notice")) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Runs ticks until `until`, noting the moment of each notice shown.
    void run_until(core::LocalDateTime until) {
        // Stops at `until` or as soon as the countdown opens, because the loop schedules no tick
        // while the countdown runs and advancing further would only spin; each 5-second step lets
        // any due tick run.
        while (time.now() < until && !countdown.is_active) {
            time.advance(5s);
        }
    }

    std::vector<core::DueNotice> shown;
    int closed = 0;
};

// The leads are listed largest first, and the tests expect notices in that order: for a 22:00
// window the 10-minute lead falls at 21:50 and the 1-minute lead at 21:59.
const char* const LEADS_10_AND_1 = R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})";

TEST_F(LoopNotices, TenAndOneMinuteBeforeAWindowThenTheCountdown) {
    write_settings(rules("22:00", "05:00"));
    write_notices(LEADS_10_AND_1);
    loop.start();
    run_until(monday(22, 1));

    const core::LocalDateTime window = monday(22, 0);
    // Exactly two: each lead is shown once, however many 5-second ticks fall inside its minute.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(
        shown[0],
        (core::DueNotice{
            .kind = NoticeKind::rule_window, .moment = window, .lead_minutes = 10, .minutes_left = 10}));
    EXPECT_EQ(shown[1],
              (core::DueNotice{
                  .kind = NoticeKind::rule_window, .moment = window, .lead_minutes = 1, .minutes_left = 1}));
    EXPECT_EQ(notice_lines(), (std::vector<std::string>{"Notices on: 10, 1 min ahead.",
                                                        "Notice shown: rule window, 10 min ahead",
                                                        "Notice shown: rule window, 1 min ahead"}));
    // The countdown opens at the first tick at or after 22:00, which is also where run_until
    // stops.
    EXPECT_EQ(countdown.opened, std::vector{RestrictionReason::rule});
    EXPECT_EQ(closed, 1) << "the countdown closes an open notice";
}

// No file exists at start, so nothing is logged then; the switched-off file saved at 21:55 gives
// the single "Notices off." line and no notice.
TEST_F(LoopNotices, WithoutTheFileOrSwitchedOffNothingIsShownAndNothingIsSaid) {
    write_settings(rules("22:00", "05:00"));
    loop.start();
    run_until(monday(21, 55));
    write_notices(R"({"version": 1, "enabled": false, "lead_minutes": [1]})");
    run_until(monday(22, 1));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(notice_lines(), std::vector<std::string>{"Notices off."})
        << "a missing file at start-up is silent";
    EXPECT_EQ(countdown.opened, std::vector{RestrictionReason::rule}) << "the countdown comes as before";
}

TEST_F(LoopNotices, AFileSavedLateStillGivesTheLeadsAhead) {
    write_settings(rules("22:00", "05:00"));
    loop.start();
    run_until(monday(21, 56));
    // Saved at 21:56, when the 10-minute lead (21:50) has already passed.
    write_notices(LEADS_10_AND_1);
    run_until(monday(22, 0));
    // Four minutes ahead: the 10-minute lead, not shown yet, comes at once with the minutes there are.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].lead_minutes, 10);
    EXPECT_EQ(shown[0].minutes_left, 4);
    EXPECT_EQ(shown[1].lead_minutes, 1);
}

// Starts at 21:57, three minutes before the window, with the file already there, so the 10-minute
// lead is already past at start-up.
class LoopNoticesAtStartUp : public LoopNotices {
  protected:
    LoopNoticesAtStartUp() : LoopNotices(monday(21, 57)) {}
};

TEST_F(LoopNoticesAtStartUp, ThreeMinutesBeforeAWindowOnlyTheOneMinuteNoticeComes) {
    write_settings(rules("22:00", "05:00"));
    write_notices(LEADS_10_AND_1);
    loop.start();
    run_until(monday(22, 1));
    // Unlike a file saved late, a lead already past at start-up is not shown.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lead_minutes, 1);
}

// The jump moves the clock from 21:46 to 21:57; the loop logs it once as a time skip, and the
// 10-minute lead that passed during it is dropped rather than shown late.
TEST_F(LoopNotices, AfterAClockJumpForwardNoOldNoticeComes) {
    write_settings(rules("22:00", "05:00"));
    write_notices(LEADS_10_AND_1);
    loop.start();
    run_until(monday(21, 46));
    time.jump_clock(11min);  // 21:57, past the 10-minute lead
    run_until(monday(22, 1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lead_minutes, 1);
    EXPECT_EQ(count_lines("Time skip detected"), 1u);
}

// The 21:00–23:00 window is already open at 21:45, but the override until 22:00 holds it back, so
// the notice announces the override's end; with a 5-minute lead it is due at 21:55, inside the run
// to 21:56.
TEST_F(LoopNotices, TheEndOfAnOverrideInsideAWindowIsAnnounced) {
    write_settings(rules("21:00", "23:00"));  // the window is open already
    write_notices(R"({"version": 1, "enabled": true, "lead_minutes": [5]})");
    admin_override.is_active = true;
    admin_override.until = monday(22, 0);
    loop.start();
    run_until(monday(21, 56));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (core::DueNotice{.kind = NoticeKind::extension_end,
                                         .moment = monday(22, 0),
                                         .lead_minutes = 5,
                                         .minutes_left = 5}));
}

TEST_F(LoopNotices, TheEndOfASnoozeInsideAWindowIsAnnounced) {
    write_settings(rules("21:00", "23:00"));
    write_notices(R"({"version": 1, "enabled": true, "lead_minutes": [5]})");
    // The snooze ends half a minute off the whole minute; the test checks that `moment` keeps
    // 21:50:30 while minutes_left is a whole 5.
    loop.snooze(monday(21, 50, 30));
    loop.start();
    run_until(monday(21, 50));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, NoticeKind::extension_end);
    EXPECT_EQ(shown[0].moment, monday(21, 50, 30));
    EXPECT_EQ(shown[0].minutes_left, 5);
}

TEST_F(LoopNotices, TheAllowanceAtThePresentPaceComesFromTheUseAccounted) {
    Json minutes = Json::object();
    // Every key, including "hol", gets 60 minutes, so the allowance is the same whatever the day
    // is judged to be.
    for (auto key : {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"}) {
        minutes[key] = 60;
    }
    write_settings({{"available_time", {{"enabled", true}, {"minutes_by_day", minutes}}}});
    write_notices(R"({"version": 1, "enabled": true, "lead_minutes": [10]})");
    usage.used = 45min;  // 15 minutes left at 21:45
    // The start runs a tick at once: 15 minutes are left, more than the 10-minute lead, so nothing
    // is shown.
    loop.start();
    EXPECT_TRUE(shown.empty());
    usage.used = 50min;
    // With 50 minutes used, 10 are left, so this single tick reaches the lead and shows the
    // allowance notice.
    time.advance(5s);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, NoticeKind::allowance);
    EXPECT_EQ(shown[0].minutes_left, 10);
}

}  // namespace
