#include <gtest/gtest.h>

#include "core/schedule/day_key_for_date.h"
#include "core/schedule/schedule.h"

namespace {

using core::HolidayCalendar;
using core::Json;
using core::make_local_date_time;

// 2026-12-14 is a Monday.
core::LocalDateTime at(int day, int hour, int minute, double second = 0) {
    return make_local_date_time(2026, 12, static_cast<unsigned>(day), hour, minute, second);
}

Json rule(const std::string& start, const std::string& end, std::vector<std::string> days,
          Json active = true) {
    Json flags = Json::object();
    for (const auto& day : days) {
        flags[day] = true;
    }
    return Json{{"id", 1},         {"name", "r"},  {"active", active}, {"start_time", start},
                {"end_time", end}, {"days", flags}};
}

// The monitor's evaluation of a rule list as the document holds it: parsed once, then matched.
std::vector<core::RuleContext> open_rules(const Json& rules, const HolidayCalendar& calendar,
                                          core::LocalDateTime now) {
    return core::get_matching_rule_contexts(core::monitor_rules(rules), calendar, now);
}

// Whether the one rule, as the document holds it, is selected on the date.
bool selected(const Json& rule, core::LocalDate date, const HolidayCalendar& calendar) {
    Json active = rule;
    active["active"] = true;
    const auto parsed = core::monitor_rules(Json::array({active}));
    return parsed.size() == 1 && core::is_day_selected_for_rule(parsed[0], date, calendar);
}

const std::vector<std::string> ALL_DAYS = {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"};

struct Example {
    const char* name;
    Json rule;
    core::LocalDateTime now;
    std::vector<std::string> holidays;
    std::optional<int> expected_rule_day;  // day of December of rule_date, nothing for no match
};

class WorkedExamples : public testing::TestWithParam<Example> {};

TEST_P(WorkedExamples, GiveTheDocumentedResult) {
    const Example& example = GetParam();
    const auto contexts =
        open_rules(Json::array({example.rule}), HolidayCalendar(example.holidays), example.now);
    if (!example.expected_rule_day) {
        EXPECT_TRUE(contexts.empty());
        return;
    }
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].rule_index, 0u);
    EXPECT_EQ(contexts[0].rule_date,
              core::LocalDate(std::chrono::year(2026) / 12 / *example.expected_rule_day));
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, WorkedExamples,
    testing::Values(
        Example{"before_start", rule("22:00", "05:00", {"mon"}), at(14, 21, 59), {}, std::nullopt},
        Example{
            "seconds_do_not_count", rule("22:00", "05:00", {"mon"}), at(14, 21, 59, 59.9), {}, std::nullopt},
        Example{"start_minute_belongs", rule("22:00", "05:00", {"mon"}), at(14, 22, 0), {}, 14},
        Example{"after_midnight_uses_start_day", rule("22:00", "05:00", {"mon"}), at(15, 4, 59), {}, 14},
        Example{
            "end_minute_does_not_belong", rule("22:00", "05:00", {"mon"}), at(15, 5, 0), {}, std::nullopt},
        Example{"early_monday_needs_sunday", rule("22:00", "05:00", {"mon"}), at(14, 3, 0), {}, std::nullopt},
        Example{
            "tuesday_evening_not_selected", rule("22:00", "05:00", {"mon"}), at(15, 23, 0), {}, std::nullopt},
        Example{"holiday_uses_hol",
                rule("22:00", "05:00", {"mon"}),
                at(14, 22, 30),
                {"2026-12-14"},
                std::nullopt},
        Example{"day_before_holiday_uses_hol",
                rule("22:00", "05:00", {"mon"}),
                at(15, 1, 0),
                {"2026-12-14"},
                std::nullopt},
        Example{"day_before_holiday_with_hol",
                rule("22:00", "05:00", {"mon", "hol"}),
                at(15, 1, 0),
                {"2026-12-14"},
                14},
        Example{"hol_only_on_holiday", rule("09:00", "17:00", {"hol"}), at(16, 10, 0), {"2026-12-16"}, 16},
        Example{"hol_only_without_holiday", rule("09:00", "17:00", {"hol"}), at(16, 10, 0), {}, std::nullopt},
        Example{"until_midnight_last_minute", rule("22:00", "00:00", {"fri"}), at(18, 23, 59), {}, 18},
        Example{"until_midnight_stops_at_midnight",
                rule("22:00", "00:00", {"fri"}),
                at(19, 0, 0),
                {},
                std::nullopt},
        Example{"empty_window", rule("10:00", "10:00", ALL_DAYS), at(16, 10, 0), {}, std::nullopt},
        Example{"all_day_before_last_minute", rule("00:00", "23:59", ALL_DAYS), at(16, 23, 58), {}, 16},
        Example{
            "all_day_last_minute_open", rule("00:00", "23:59", ALL_DAYS), at(16, 23, 59), {}, std::nullopt},
        Example{
            "inactive_rule_skipped", rule("22:00", "05:00", {"mon"}, false), at(14, 23, 0), {}, std::nullopt},
        Example{"missing_active_skipped",
                [] {
                    Json r = rule("22:00", "05:00", {"mon"});
                    r.erase("active");
                    return r;
                }(),
                at(14, 23, 0),
                {},
                std::nullopt},
        Example{"active_by_truth_value", rule("22:00", "05:00", {"mon"}, "yes"), at(14, 23, 0), {}, 14},
        Example{
            "three_part_time_skipped", rule("22:00:30", "05:00", {"mon"}), at(14, 23, 0), {}, std::nullopt},
        Example{"single_digit_parts", rule("7:5", "8:00", {"mon"}), at(14, 7, 5), {}, 14},
        Example{"single_digit_parts_before", rule("7:5", "8:00", {"mon"}), at(14, 7, 4), {}, std::nullopt},
        Example{"blanks_and_sign_allowed", rule(" +07 : 05 ", "08:00", {"mon"}), at(14, 7, 30), {}, 14},
        Example{"end_24_00_lasts_to_midnight", rule("20:00", "24:00", {"mon"}), at(14, 23, 59), {}, 14},
        Example{"end_24_00_not_next_day", rule("20:00", "24:00", {"mon"}), at(15, 0, 0), {}, std::nullopt},
        Example{
            "non_numeric_part_skipped", rule("ab:00", "05:00", ALL_DAYS), at(14, 23, 0), {}, std::nullopt},
        Example{"hol_only_empty_calendar", rule("00:00", "23:59", {"hol"}), at(16, 12, 0), {}, std::nullopt}),
    [](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

TEST(Schedule, TwoOpenWindowsGiveTwoContextsInListOrder) {
    const Json rules = Json::array(
        {rule("23:00", "06:00", {"sun"}), rule("10:00", "11:00", {"mon"}), rule("00:00", "12:00", {"mon"})});
    const auto contexts = open_rules(rules, {}, at(14, 1, 0));
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[0].rule_index, 0u);
    EXPECT_EQ(contexts[0].rule_date, core::LocalDate(std::chrono::year(2026) / 12 / 13));
    EXPECT_EQ(contexts[1].rule_index, 2u);
    EXPECT_EQ(contexts[1].rule_date, core::LocalDate(std::chrono::year(2026) / 12 / 14));
    EXPECT_EQ(core::first_open_rule(core::monitor_rules(rules), {}, at(14, 1, 0)), contexts[0]);
    EXPECT_EQ(core::first_open_rule(core::monitor_rules(rules), {}, at(14, 13, 0)), std::nullopt);
}

TEST(Schedule, UnusableRulesAreSkippedAndTheRestStillEvaluated) {
    Json days_not_object = rule("00:00", "23:59", ALL_DAYS);
    days_not_object["days"] = Json::array({"mon"});
    Json missing_end = rule("00:00", "23:59", ALL_DAYS);
    missing_end.erase("end_time");
    Json numeric_time = rule("00:00", "23:59", ALL_DAYS);
    numeric_time["start_time"] = 0;
    const Json rules = Json::array({"not an object", 42, nullptr, days_not_object, missing_end, numeric_time,
                                    rule("00:00", "23:59", ALL_DAYS)});
    const auto contexts = open_rules(rules, {}, at(14, 12, 0));
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].rule_index, 6u);
}

TEST(Schedule, DayFlagsUseTheirTruthValue) {
    Json r = rule("00:00", "23:59", {});
    struct Case {
        Json flag;
        bool selected;
    };
    for (const Case& c : {Case{true, true}, Case{1, true}, Case{"x", true}, Case{Json::array({0}), true},
                          Case{false, false}, Case{0, false}, Case{"", false}, Case{nullptr, false},
                          Case{Json::array(), false}, Case{Json::object(), false}}) {
        r["days"]["mon"] = c.flag;
        EXPECT_EQ(selected(r, core::date_of(at(14, 0, 0)), {}), c.selected) << c.flag.dump();
    }
}

TEST(Schedule, AHolidayNeverAlsoCountsAsItsWeekday) {
    const Json wednesday_only = rule("00:00", "23:59", {"wed"});
    const auto wednesday = core::date_of(at(16, 0, 0));
    EXPECT_TRUE(selected(wednesday_only, wednesday, {}));
    EXPECT_FALSE(selected(wednesday_only, wednesday, HolidayCalendar({"2026-12-16"})));
}

TEST(Schedule, ADateTakesTheHolidayKeyWhenTheCalendarHasItElseItsWeekdays) {
    const HolidayCalendar calendar({"2026-12-16", "2027-01-01"});
    const struct {
        int day;
        const char* key;
    } cases[] = {{13, "sun"}, {14, "mon"}, {15, "tue"}, {16, "hol"}, {17, "thu"}, {18, "fri"}, {19, "sat"}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::day_key_for_date(core::date_of(at(c.day, 12, 0)), calendar), c.key) << c.day;
    }
    EXPECT_EQ(core::day_key_for_date(core::date_of(at(16, 12, 0)), {}), "wed") << "no calendar, no holiday";
    EXPECT_EQ(core::day_key_for_date(core::date_of(make_local_date_time(2027, 1, 1)), calendar), "hol");
}

TEST(Schedule, OnlyACalendarTextThatNamesTheDateExactlyMakesItAHoliday) {
    const auto december_16 = core::date_of(at(16, 12, 0));
    for (const char* text : {"2026-12-16 ", "2026-12-6", "2026/12/16", "20261216", "2026-12-1x"}) {
        EXPECT_EQ(core::day_key_for_date(december_16, HolidayCalendar({text})), "wed") << text;
    }
    EXPECT_FALSE(HolidayCalendar({"2026-02-30"}).contains(core::date_of(make_local_date_time(2026, 3, 2))))
        << "no date rolls over";
    EXPECT_EQ(core::day_key_for_date(december_16, HolidayCalendar({"x", "2026-12-16", "2026-12-16"})), "hol");
}

TEST(Schedule, ARuleListThatIsNotAListMatchesNothing) {
    EXPECT_TRUE(open_rules(Json::object(), {}, at(14, 12, 0)).empty());
}

}  // namespace
