#include <gtest/gtest.h>

#include "support/widgets/monitor_fixture.h"

namespace {

using core::Json;
using namespace std::chrono_literals;

class RuleCheckLoop : public test_support::MonitorFixture {
protected:
    using MonitorFixture::MonitorFixture;

    bool countdown_opened() const { return app->lock_window != nullptr; }
};

TEST_F(RuleCheckLoop, WithoutASettingsFileItTicksAndNeverRestricts) {
    start();
    EXPECT_TRUE(app->check_timer_id.has_value());
    for (int tick = 0; tick < 720; ++tick) {  // an hour of ticks
        time.advance(5s);
    }
    EXPECT_FALSE(countdown_opened());
    EXPECT_FALSE(app->is_countdown_active);
    EXPECT_EQ(app->last_check_time, time.now());
    EXPECT_EQ(time.pending_count(), 1u) << "exactly one tick is scheduled at any time";
    EXPECT_TRUE(app->active_rules_data.empty());
}

class RuleOpeningAtTen : public RuleCheckLoop {
protected:
    RuleOpeningAtTen() : RuleCheckLoop(monday(21, 59, 57)) {}
};

TEST_F(RuleOpeningAtTen, TheFirstTickAtOrAfterTheStartFindsIt) {
    write_settings({{"rules", Json::array({every_day_rule("22:00", "05:00")})}});
    start();
    EXPECT_FALSE(countdown_opened()) << "21:59:57 is before the window";
    time.advance(5s);  // 22:00:02
    EXPECT_TRUE(countdown_opened());
    EXPECT_TRUE(app->is_countdown_active);
    EXPECT_FALSE(app->check_timer_id.has_value()) << "the loop stops while the countdown runs";
    EXPECT_EQ(time.pending_count(), 1u) << "only the countdown's next step";
}

TEST_F(RuleCheckLoop, ARestrictionAtStartUpOpensTheCountdownInTheConstructor) {
    write_settings({{"rules", Json::array({every_day_rule("00:00", "23:59")})}});
    start();
    EXPECT_TRUE(countdown_opened());
    EXPECT_FALSE(app->check_timer_id.has_value());
}

TEST_F(RuleCheckLoop, ASavedChangeTakesEffectAtTheNextTick) {
    start();
    time.advance(5s);
    EXPECT_FALSE(countdown_opened());
    write_settings({{"rules", Json::array({every_day_rule("11:00", "13:00")})}});
    time.advance(5s);
    EXPECT_TRUE(countdown_opened());
}

TEST_F(RuleCheckLoop, RulesRemovedFromTheDocumentStayInForceUntilRestart) {
    write_settings({{"rules", Json::array({every_day_rule("13:00", "14:00")})}});
    start();
    write_settings({{"countdown_seconds", 20}});
    time.advance(3600s);  // 13:00
    EXPECT_TRUE(countdown_opened());
}

struct SkipCase {
    const char* name;
    std::chrono::microseconds jump;  // added to the wall clock before the next 5-second tick
    bool skip;
};

class TimeSkip : public RuleCheckLoop, public testing::WithParamInterface<SkipCase> {};

TEST_P(TimeSkip, OnlyAGapOfMoreThanSixtySecondsIsASkip) {
    start();
    time.advance(5s);
    const auto before = app->available_time_last_tick;
    time.jump_clock(GetParam().jump);
    time.advance(5s);
    const bool skipped = count_lines("Time skip detected: ") == 1;
    EXPECT_EQ(skipped, GetParam().skip);
    if (GetParam().skip) {
        EXPECT_EQ(lines[0], "Time skip detected: 61.0 seconds. Resetting state.");
        EXPECT_EQ(lines[1], "Resetting countdown state.");
    }
    EXPECT_EQ(app->available_time_last_tick, time.now());
    EXPECT_NE(app->available_time_last_tick, before);
    EXPECT_EQ(app->last_check_time, time.now());
    EXPECT_TRUE(app->check_timer_id.has_value()) << "the loop goes on either way";
}

INSTANTIATE_TEST_SUITE_P(RuleCheckLoop, TimeSkip,
                         testing::Values(SkipCase{"gap_61_seconds", 56s, true},
                                         SkipCase{"gap_60_seconds", 55s, false},
                                         SkipCase{"clock_set_back", -120s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleCheckLoop, ASkipWhileCountingDownEndsTheCountdownState) {
    write_settings({{"rules", Json::array({every_day_rule("12:00", "13:00")})}});
    start();
    ASSERT_TRUE(app->is_countdown_active);
    const QPointer<monitor::LockWindow> first = app->lock_window;
    time.jump_clock(120s);
    app->check_rules();
    EXPECT_EQ(count_lines("Time skip detected: 120.0 seconds."), 1u);
    ASSERT_TRUE(countdown_opened()) << "the same tick judges afresh and opens a new countdown";
    EXPECT_NE(app->lock_window, first);
}

TEST_F(RuleCheckLoop, StartingTheLoopWhileATickIsScheduledAddsNone) {
    start();
    const auto scheduled = app->check_timer_id;
    const auto checked = app->last_check_time;
    time.advance(2s);
    app->start_rule_check_timer();
    EXPECT_EQ(app->check_timer_id, scheduled);
    EXPECT_EQ(app->last_check_time, checked) << "no extra tick ran";
    EXPECT_EQ(time.pending_count(), 1u);
    EXPECT_EQ(time.next_due_in(), 3s);
}

TEST_F(RuleCheckLoop, StartingTheLoopWhileCountingDownDoesNothing) {
    write_settings({{"rules", Json::array({every_day_rule("12:00", "13:00")})}});
    start();
    const QPointer<monitor::LockWindow> window = app->lock_window;
    const auto pending = time.pending_count();
    app->start_rule_check_timer();
    EXPECT_EQ(app->lock_window, window);
    EXPECT_EQ(time.pending_count(), pending) << "only the countdown's own step is scheduled";
    EXPECT_FALSE(app->check_timer_id.has_value());
}

TEST_F(RuleCheckLoop, StoppingTheLoopCancelsTheScheduledTick) {
    start();
    app->stop_rule_check_timer();
    EXPECT_FALSE(app->check_timer_id.has_value());
    EXPECT_EQ(time.pending_count(), 0u);
    app->stop_rule_check_timer();  // nothing scheduled: nothing happens
    app->start_rule_check_timer();
    EXPECT_EQ(time.pending_count(), 1u);
}

TEST_F(RuleCheckLoop, AfterACustomActionNoCountdownOpensUntilATickFindsNoRestriction) {
    write_settings({{"rules", Json::array({every_day_rule("11:00", "12:00:00")})}});  // unusable rule
    start();
    app->custom_action_waiting_for_restriction_clear = true;
    write_settings({{"rules", Json::array({every_day_rule("12:00", "12:01")})}});
    time.advance(5s);
    EXPECT_FALSE(countdown_opened()) << "a restriction applies, but the custom action's wait holds it back";
    EXPECT_TRUE(app->custom_action_waiting_for_restriction_clear);
    EXPECT_TRUE(app->check_timer_id.has_value());

    time.advance(60s);  // 12:01:05: the window has closed
    EXPECT_FALSE(app->custom_action_waiting_for_restriction_clear);
    EXPECT_FALSE(countdown_opened());

    write_settings({{"rules", Json::array({every_day_rule("12:00", "13:00")})}});
    time.advance(5s);
    EXPECT_TRUE(countdown_opened());
}

TEST_F(RuleCheckLoop, TheSnoozeHoldsBackARestrictionAndStillCountsUse) {
    start();
    app->snooze_until = monday(12, 5);
    write_settings({{"rules", Json::array({every_day_rule("12:00", "13:00")})}});
    time.advance(295s);  // 12:04:55, the last tick before the snooze ends
    EXPECT_FALSE(countdown_opened());
    EXPECT_EQ(app->available_time_last_tick, time.now()) << "use is accounted during a snooze";
    EXPECT_TRUE(app->snooze_until.has_value());
    time.advance(5s);  // 12:05:00
    EXPECT_TRUE(countdown_opened());
    EXPECT_FALSE(app->snooze_until.has_value());
}

TEST_F(RuleCheckLoop, ABrokenDocumentNeverStopsTheMonitor) {
    write_settings({{"countdown_seconds", 30},
                    {"lock_action", {{"action_type", "sleep"}}},
                    {"rules", Json::array({every_day_rule("13:00", "14:00")})}});
    start();
    ASSERT_EQ(app->settings.countdown_seconds, 30);

    for (const std::string& broken : {std::string("not json"), std::string("[1, 2, 3]"),
                                      std::string("\xEF\xBB\xBF{}"),
                                      Json{{"countdown_seconds", Json::array()}, {"login_grace_enabled", "x"},
                                           {"holiday_file", 1}, {"lock_action", {{"action_type", 2}}},
                                           {"available_time", "x"}, {"rules", "x"}}
                                          .dump()}) {
        lines.clear();
        write_settings_text(broken);
        time.advance(5s);
        EXPECT_EQ(count_lines("Error loading settings: "), 1u) << broken;
        EXPECT_TRUE(app->check_timer_id.has_value()) << broken;
        EXPECT_EQ(app->active_rules_data.size(), 1u) << broken;
        EXPECT_EQ(app->settings.lock_action.action_type, "sleep") << broken;
    }
    EXPECT_EQ(app->settings.countdown_seconds, 15) << "a key before the failure takes its new value";
    time.advance(3600s);
    EXPECT_TRUE(countdown_opened()) << "the rules of the last good read still apply";
}

TEST_F(RuleCheckLoop, TheRestrictionReasonAndRuleCheck) {
    write_settings({{"rules", Json::array({every_day_rule("13:00", "14:00")})}});
    start();
    EXPECT_EQ(app->_get_restriction_reason(monday(13, 30)), core::RestrictionReason::rule);
    EXPECT_EQ(app->_get_restriction_reason(monday(14, 0)), core::RestrictionReason::none);
    EXPECT_TRUE(app->_is_rule_satisfied(monday(13, 0)));
    EXPECT_FALSE(app->_is_rule_satisfied(monday(12, 59, 59)));
}

TEST_F(RuleCheckLoop, TheRootWindowIsHiddenAndTitled) {
    start();
    EXPECT_EQ(root.windowTitle(), "MirevaneApp");
    EXPECT_FALSE(root.isVisible());
    EXPECT_EQ(app->config_path, folder / "Mirevane" / "Mirevane.json");
    EXPECT_EQ(app->DEFAULT_CSV_PATH, folder / "Mirevane" / "syukujitsu.csv");
    EXPECT_EQ(app->settings.holiday_file, platform::path_to_utf8(folder / "Mirevane" / "syukujitsu.csv"));
}

}  // namespace
