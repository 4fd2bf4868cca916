#include <gtest/gtest.h>

#include "core/schedule/next_limit.h"
#include "core/settings/status_summary.h"

namespace {

// 2026-12-14 is a Monday.
core::LocalDateTime monday(int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, 14, hour, minute, second);
}

// A rule starting at `start` ("HH:MM") on the given day keys (indexes: sun 0 … sat 6, hol 7).
core::EditableRule rule(const std::string& start_hour, const std::string& start_minute,
                        std::initializer_list<std::size_t> days, bool active = true) {
    core::EditableRule result;
    result.active = active;
    result.start_hour = start_hour;
    result.start_minute = start_minute;
    result.end_hour = "23";
    for (const std::size_t day : days) {
        result.days[day] = true;
    }
    return result;
}

constexpr std::size_t MON = 1;
constexpr std::size_t TUE = 2;
constexpr std::size_t HOL = 7;

TEST(NextLimit, AsATable) {
    const core::HolidayCalendar no_holidays;
    struct Case {
        const char* what;
        std::vector<core::EditableRule> rules;
        core::LocalDateTime now;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no rules", {}, monday(21, 0), "--:--"},
        {"later today", {rule("22", "00", {MON})}, monday(21, 0), "22:00"},
        {"passed today: next week", {rule("22", "00", {MON})}, monday(22, 0, 30), "12/21 22:00"},
        {"exactly now is not later", {rule("22", "00", {MON})}, monday(22, 0), "12/21 22:00"},
        {"tomorrow, month and day without zeros", {rule("7", "5", {TUE})}, monday(23, 0), "12/15 07:05"},
        {"across the year",
         {rule("07", "30", {TUE})},
         core::make_local_date_time(2026, 12, 30, 12),
         "1/5 07:30"},
        {"the earlier of two", {rule("07", "00", {MON}), rule("06", "30", {MON})}, monday(1, 0), "06:30"},
        {"disabled rule ignored", {rule("22", "00", {MON}, false)}, monday(21, 0), "--:--"},
        {"hour 24 ignored", {rule("24", "00", {MON}), rule("23", "xx", {MON})}, monday(21, 0), "--:--"},
        {"holidays only, none known", {rule("08", "00", {HOL})}, monday(1, 0), "--:--"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::next_limit_text(c.rules, no_holidays, c.now), c.text) << c.what;
    }
}

TEST(NextLimit, AHolidayCountsAsHolNotAsItsWeekday) {
    const core::HolidayCalendar holidays({"2026-12-15"});
    // Tuesday the 15th is a holiday: a Tuesday rule skips it, a holiday rule takes it.
    EXPECT_EQ(core::next_limit_text({rule("08", "00", {TUE})}, holidays, monday(12, 0)), "12/22 08:00");
    EXPECT_EQ(core::next_limit_text({rule("08", "00", {HOL})}, holidays, monday(12, 0)), "12/15 08:00");
}

TEST(SidebarStatus, FirstMatchWins) {
    core::EditableSettings nothing;
    core::EditableSettings one_rule;
    one_rule.rules = {rule("22", "00", {MON})};
    core::EditableSettings allowance;
    allowance.available_time_enabled = true;
    struct Case {
        bool emergency, countdown, running, changed;
        const core::EditableSettings& settings;
        core::SidebarStatus status;
    };
    const Case cases[] = {
        {true, true, false, true, one_rule, {"緊急回避中", core::Tone::emergency}},
        {false, true, false, true, one_rule, {"カウントダウン中", core::Tone::alert}},
        {false, false, false, true, one_rule, {"監視停止中", core::Tone::alert}},
        {false, false, false, false, nothing, {"監視停止中", core::Tone::alert}},
        {false, false, true, true, one_rule, {"未保存あり", core::Tone::caution}},
        {false, false, true, false, nothing, {"利用時間計測中", core::Tone::good}},
        {false, false, true, false, one_rule, {"監視準備中", core::Tone::good}},
        {false, false, true, false, allowance, {"監視準備中", core::Tone::good}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::sidebar_status(c.emergency, c.countdown, c.running, c.changed, c.settings), c.status)
            << c.status.text;
    }
    EXPECT_EQ(core::count_enabled_rules(one_rule), 1);
}

TEST(EntryValidators, Keystrokes) {
    struct Case {
        const char* text;
        bool countdown;
        bool grace;
    };
    const Case cases[] = {
        {"", true, true},      {"0", true, false},    {"4", true, true},      {"300", true, true},
        {"301", false, false}, {"0300", false, true}, {"1000", false, false}, {"-5", false, false},
        {" 5", false, false},  {"５", false, false},  {"1e2", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::accept_countdown_input(c.text), c.countdown) << "countdown '" << c.text << "'";
        EXPECT_EQ(core::accept_login_grace_seconds_input(c.text), c.grace) << "grace '" << c.text << "'";
    }
}

}  // namespace
