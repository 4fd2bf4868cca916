// The rule-check loop on its own, with a recording countdown and recording duties, in virtual time.

#include "monitor/loop/rule_check_loop.h"

#include <gtest/gtest.h>

#include "support/widgets/rule_check_loop_fixture.h"

namespace {

using core::Json;
using core::RestrictionReason;
using namespace std::chrono_literals;

using test_support::RuleCheckLoop;

// Without a settings file the loop still runs its full tick: use is accounted and the desktop is
// read on each tick.
TEST_F(RuleCheckLoop, WithoutASettingsFileItTicksEveryFiveSecondsAndNeverRestricts) {
    loop.start();
    for (int tick = 0; tick < 720; ++tick) {  // an hour of ticks
        EXPECT_EQ(time.next_due_in(), 5s);
        time.advance(5s);
    }
    EXPECT_TRUE(countdown.opened.empty());
    EXPECT_EQ(time.pending_count(), 1u) << "exactly one tick is scheduled at any time";
    // 721 = 720 ticks plus the one start runs at once.
    EXPECT_EQ(usage.calls.size(), 721u) << "every tick accounts use";
    EXPECT_EQ(usage.calls.back(), std::make_pair(std::string("account"), time.now()));
    EXPECT_EQ(desktop_readings, 721) << "the system is asked about the desktop once per tick";
    EXPECT_TRUE(lines.empty());
}

// Starts at 21:59:57, three seconds before a 22:00 window.
class RuleOpeningAtTen : public RuleCheckLoop {
  protected:
    RuleOpeningAtTen() : RuleCheckLoop(monday(21, 59, 57)) {}
};

TEST_F(RuleOpeningAtTen, TheFirstTickAtOrAfterTheStartOpensTheCountdownAndStopsTheLoop) {
    write_settings(rules("22:00", "05:00"));
    loop.start();
    EXPECT_TRUE(countdown.opened.empty()) << "21:59:57 is before the window";
    time.advance(5s);  // 22:00:02
    EXPECT_EQ(countdown.opened, std::vector{RestrictionReason::rule});
    // Once the countdown opens, the loop no longer reschedules itself.
    EXPECT_FALSE(loop.scheduled());
    EXPECT_EQ(time.pending_count(), 0u) << "the loop stops while the countdown runs";
}

// The settings are read again on each tick, so a change saved just after a tick waits for the next
// one; the 11:00–13:00 window contains the fixture's noon start.
TEST_F(RuleCheckLoop, ASavedChangeTakesEffectAtTheNextTick) {
    loop.start();
    time.advance(5s);
    write_settings(rules("11:00", "13:00"));
    EXPECT_TRUE(countdown.opened.empty());
    time.advance(5s);
    EXPECT_EQ(countdown.opened.size(), 1u);
}

// A saved document without "rules" leaves the loaded rules in place: 13:00–14:00 still opens the
// countdown an hour after the noon start.
TEST_F(RuleCheckLoop, RulesRemovedFromTheDocumentStayInForceUntilRestart) {
    write_settings(rules("13:00", "14:00"));
    loop.start();
    write_settings({{"countdown_seconds", 20}});
    time.advance(3600s);  // 13:00
    EXPECT_EQ(countdown.opened.size(), 1u);
}

struct SkipCase {
    const char* name;
    // The gap between two ticks is this jump plus the 5-second step, so 56s gives 61 seconds and
    // 55s gives 60.
    std::chrono::microseconds jump;  // added to the wall clock before the next 5-second tick
    bool skip;
};

class TimeSkip : public RuleCheckLoop, public testing::WithParamInterface<SkipCase> {};

// A skip logs one line, resets the countdown, writes off the unaccounted time and then accounts as
// usual, both at the same moment; a gap of exactly 60 seconds or a clock set back is an ordinary
// tick.
TEST_P(TimeSkip, OnlyAGapOfMoreThanSixtySecondsIsASkipAndItWritesOffUnaccountedUse) {
    loop.start();
    time.advance(5s);
    usage.calls.clear();
    time.jump_clock(GetParam().jump);
    time.advance(5s);
    const bool skipped = count_lines("Time skip detected: ") == 1;
    EXPECT_EQ(skipped, GetParam().skip);
    if (GetParam().skip) {
        EXPECT_EQ(lines, std::vector<std::string>{"Time skip detected: 61.0 seconds. Resetting state."});
        EXPECT_EQ(countdown.resets, 1) << "a skip resets the countdown state";
        ASSERT_EQ(usage.calls.size(), 2u);
        EXPECT_EQ(usage.calls[0], std::make_pair(std::string("write_off"), time.now()))
            << "the skipped time is never counted";
        EXPECT_EQ(usage.calls[1], std::make_pair(std::string("account"), time.now()));
    } else {
        EXPECT_EQ(countdown.resets, 0);
        EXPECT_EQ(usage.calls, (std::vector{std::make_pair(std::string("account"), time.now())}));
    }
    // Either way the tick records the current reading, so the next gap is measured from here.
    EXPECT_EQ(readings.last(), time.now());
    EXPECT_TRUE(loop.scheduled()) << "the loop goes on either way";
}

INSTANTIATE_TEST_SUITE_P(RuleCheckLoop, TimeSkip,
                         testing::Values(SkipCase{"gap_61_seconds", 56s, true},
                                         SkipCase{"gap_60_seconds", 55s, false},
                                         SkipCase{"clock_set_back", -120s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second start while a tick is pending runs no extra tick and keeps the old due time: 5s - 2s =
// 3s.
TEST_F(RuleCheckLoop, StartingTheLoopWhileATickIsScheduledAddsNone) {
    loop.start();
    time.advance(2s);
    loop.start();
    EXPECT_EQ(usage.calls.size(), 1u) << "no extra tick ran";
    EXPECT_EQ(time.pending_count(), 1u);
    EXPECT_EQ(time.next_due_in(), 3s);
}

// At the noon start the 12:00–13:00 window is open, so the first start opens the countdown and a
// second start changes nothing.
TEST_F(RuleCheckLoop, StartingTheLoopWhileCountingDownDoesNothing) {
    write_settings(rules("12:00", "13:00"));
    loop.start();
    ASSERT_EQ(countdown.opened.size(), 1u);
    loop.start();
    EXPECT_EQ(countdown.opened.size(), 1u);
    EXPECT_FALSE(loop.scheduled());
    EXPECT_EQ(time.pending_count(), 0u);
}

// finish_countdown makes the loop tick at once, and as the window still holds the countdown opens
// again.
TEST_F(RuleCheckLoop, AnEndedCountdownRestartsTheLoopWithATickAtOnce) {
    write_settings(rules("12:00", "12:00:30"));  // unusable: no restriction
    loop.start();
    write_settings(rules("12:00", "13:00"));
    time.advance(5s);
    ASSERT_EQ(countdown.opened.size(), 1u);
    time.advance(15s);
    finish_countdown();
    EXPECT_EQ(countdown.opened.size(), 2u) << "the restriction still applies: the same call opens it again";
}

TEST_F(RuleCheckLoop, StoppingTheLoopCancelsTheScheduledTick) {
    loop.start();
    loop.stop();
    EXPECT_FALSE(loop.scheduled());
    EXPECT_EQ(time.pending_count(), 0u);
    loop.stop();  // nothing scheduled: nothing happens
    loop.start();
    EXPECT_EQ(time.pending_count(), 1u);
}

// A direct check reschedules the next tick rather than adding one, so one tick stays pending.
TEST_F(RuleCheckLoop, ADirectTickLeavesOneTickPending) {
    loop.start();
    loop.check_rules();
    loop.check_rules();
    EXPECT_EQ(time.pending_count(), 1u);
}

// After a custom action, restrictions stay held back until a tick finds none; that tick ends the
// wait, and later restrictions open normally.
TEST_F(RuleCheckLoop, AfterACustomActionNoCountdownOpensUntilATickFindsNoRestriction) {
    loop.start();
    loop.wait_for_restriction_to_clear();
    write_settings(rules("12:00", "12:01"));
    time.advance(5s);
    EXPECT_TRUE(countdown.opened.empty())
        << "a restriction applies, but the custom action's wait holds it back";
    EXPECT_TRUE(loop.scheduled());

    time.advance(60s);  // 12:01:05: the window has closed, the wait ends
    EXPECT_TRUE(countdown.opened.empty());

    write_settings(rules("12:00", "13:00"));
    time.advance(5s);
    EXPECT_EQ(countdown.opened.size(), 1u);
}

// The snooze until 12:05 holds back ticks before that moment only; the tick at exactly 12:05:00
// opens the countdown.
TEST_F(RuleCheckLoop, TheSnoozeHoldsBackARestrictionAndStillCountsUse) {
    loop.start();
    loop.snooze(monday(12, 5));
    write_settings(rules("12:00", "13:00"));
    time.advance(295s);  // 12:04:55, the last tick before the snooze ends
    EXPECT_TRUE(countdown.opened.empty());
    EXPECT_EQ(usage.calls.back(), std::make_pair(std::string("account"), time.now()))
        << "use is accounted during a snooze";
    time.advance(5s);  // 12:05:00
    EXPECT_EQ(countdown.opened.size(), 1u);
    finish_countdown();
    // When the countdown finishes, the loop ticks again and finds no snooze left.
    EXPECT_EQ(countdown.opened.size(), 2u) << "the snooze is over for good";
}

// While the override is active, ticks write off use instead of accounting it and open nothing; a
// deferring post-lock watch then holds the tick back before any accounting.
TEST_F(RuleCheckLoop, AnOverrideWritesOffItsTimeAndHoldsEverythingBack) {
    write_settings(rules("12:00", "13:00"));
    admin_override.is_active = true;
    post_lock_watch.deferring = true;
    loop.start();
    time.advance(5s);
    EXPECT_TRUE(countdown.opened.empty());
    ASSERT_FALSE(usage.calls.empty());
    EXPECT_EQ(usage.calls.back(), std::make_pair(std::string("write_off"), time.now()));
    admin_override.is_active = false;
    time.advance(5s);
    EXPECT_TRUE(countdown.opened.empty()) << "the post-lock watch defers";
    // Both calls come from the two override ticks; the deferred tick adds none.
    EXPECT_EQ(usage.calls.size(), 2u) << "a deferred tick accounts nothing";
    post_lock_watch.deferring = false;
    time.advance(5s);
    EXPECT_EQ(countdown.opened.size(), 1u);
}

TEST_F(RuleCheckLoop, ALoginGraceHoldsARestrictionBackWhileItLasts) {
    write_settings(rules("12:00", "13:00"));
    grace.is_active = true;
    loop.start();
    // Thirty seconds of ticks under an active grace open nothing.
    time.advance(30s);
    EXPECT_TRUE(countdown.opened.empty());
    grace.is_active = false;
    time.advance(5s);
    EXPECT_EQ(countdown.opened.size(), 1u);
}

// restriction_reason is judged from a snapshot for a given moment: a spent allowance restricts
// outside the windows, a rule window wins over it, the window's start is inside and its end is
// outside.
TEST_F(RuleCheckLoop, ASpentAllowanceIsARestrictionOutsideTheRuleWindowsAndARuleWins) {
    write_settings(rules("13:00", "14:00"));
    loop.reload();
    usage.spent = true;
    EXPECT_EQ(loop.restriction_reason(loop.snapshot(monday(12, 0))), RestrictionReason::available_time);
    EXPECT_EQ(loop.restriction_reason(loop.snapshot(monday(13, 30))), RestrictionReason::rule);
    usage.spent = false;
    EXPECT_EQ(loop.restriction_reason(loop.snapshot(monday(13, 0))), RestrictionReason::rule);
    EXPECT_EQ(loop.restriction_reason(loop.snapshot(monday(14, 0))), RestrictionReason::none);
    EXPECT_TRUE(loop.restriction_applies(monday(13, 0)));
    EXPECT_FALSE(loop.restriction_applies(monday(12, 59, 59)));
}

// One resume request clears the override, the grace, the post-lock watch, the snooze and the
// custom-action wait, and the tick that reads it judges with all of them gone.
TEST_F(RuleCheckLoop, AResumeRequestEndsEveryTemporaryPermissionAndTheSameTickJudgesAfresh) {
    loop.start();
    loop.snooze(monday(13, 0));
    loop.wait_for_restriction_to_clear();
    admin_override.is_active = true;
    grace.is_active = true;
    write_settings(rules("12:00", "13:00"));
    time.advance(5s);
    EXPECT_TRUE(countdown.opened.empty());

    folder.write("Mirevane/ravik_resume_now.flag", "");  // an empty flag is a request too
    time.advance(5s);
    EXPECT_FALSE(std::filesystem::exists(folder / "Mirevane" / "ravik_resume_now.flag"));
    EXPECT_EQ(admin_override.cleared, 1);
    EXPECT_EQ(grace.cleared, 1);
    EXPECT_EQ(post_lock_watch.cleared, 1);
    EXPECT_EQ(countdown.opened.size(), 1u) << "snooze and custom-action wait are gone too";
}

// The request counts only on a tick whose deletion of the flag succeeds, so a flag that stays is
// never acted on again and again.
TEST_F(RuleCheckLoop, AResumeFlagThatCannotBeDeletedIsHonouredOnTheTickWhoseDeletionSucceeds) {
    loop.start();
    loop.snooze(monday(13, 0));
    write_settings(rules("12:00", "13:00"));
    // A non-empty folder of the flag's name cannot be deleted.
    folder.write("Mirevane/ravik_resume_now.flag/held", "x");
    time.advance(5s);
    EXPECT_TRUE(countdown.opened.empty());
    EXPECT_EQ(admin_override.cleared, 0);

    std::filesystem::remove(folder / "Mirevane" / "ravik_resume_now.flag" / "held");
    time.advance(5s);
    EXPECT_EQ(admin_override.cleared, 1);
    EXPECT_EQ(countdown.opened.size(), 1u);
}

// Each broken text, whether it fails to parse, has the wrong top-level type or has wrongly typed
// keys, gives one error line; the loop keeps ticking, and settings such as lock_action keep their
// last good values.
TEST_F(RuleCheckLoop, ABrokenDocumentNeverStopsTheLoop) {
    write_settings({{"countdown_seconds", 30},
                    {"lock_action", {{"action_type", "sleep"}}},
                    {"rules", rules("13:00", "14:00")["rules"]}});
    loop.start();
    ASSERT_EQ(loop.settings().countdown, std::chrono::seconds(30));

    for (const std::string& broken :
         {std::string("not json"), std::string("[1, 2, 3]"), std::string("\xEF\xBB\xBF{}"),
          Json{{"countdown_seconds", Json::array()},
               {"login_grace_enabled", "x"},
               {"holiday_file", 1},
               {"lock_action", {{"action_type", 2}}},
               {"available_time", "x"},
               {"rules", "x"}}
              .dump()}) {
        lines.clear();
        write_settings_text(broken);
        time.advance(5s);
        // Exactly one error line per broken read.
        EXPECT_EQ(count_lines("Error loading settings: "), 1u) << broken;
        EXPECT_TRUE(loop.scheduled()) << broken;
        EXPECT_EQ(loop.settings().lock_action.action_type, "sleep") << broken;
    }
    EXPECT_EQ(loop.settings().countdown, std::chrono::seconds(15))
        << "a key before the failure takes its new value";
    time.advance(3600s);
    // One hour later is 13:00, inside the 13:00–14:00 window of the last good read.
    EXPECT_EQ(countdown.opened.size(), 1u) << "the rules of the last good read still apply";
}

}  // namespace
