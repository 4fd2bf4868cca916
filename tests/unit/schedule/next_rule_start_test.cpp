#include "core/schedule/next_rule_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using core::Json;
using core::LocalDateTime;

// December 2026: the 14th is a Monday.
LocalDateTime at(unsigned day, int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, day, hour, minute, second);
}

// The typed rules of a document's rule list with one rule.
std::vector<core::MonitorRule> one_rule(const std::string& start, const std::string& end,
                                        const std::vector<std::string>& days) {
    Json flags = Json::object();
    for (const auto& day : days) {
        flags[day] = true;
    }
    return core::monitor_rules(
        Json::array({{{"active", true}, {"start_time", start}, {"end_time", end}, {"days", flags}}}));
}

TEST(NextRuleWindowStart, IsWhereTheTickWouldFirstFindAWindowOpen) {
    const struct {
        const char* name;
        std::vector<core::MonitorRule> rules;
        std::vector<std::string> holidays;
        LocalDateTime now;
        std::optional<LocalDateTime> expected;
    } cases[] = {
        {"later today", one_rule("22:00", "05:00", {"mon"}), {}, at(14, 21, 0), at(14, 22, 0)},
        {"one second before", one_rule("22:00", "05:00", {"mon"}), {}, at(14, 21, 59, 59), at(14, 22, 0)},
        {"a window across midnight opens on its own day, not at midnight",
         one_rule("22:00", "05:00", {"tue"}),
         {},
         at(14, 23, 0),
         at(15, 22, 0)},
        {"after today's window: the next selected day",
         one_rule("10:00", "11:00", {"mon", "wed"}),
         {},
         at(14, 11, 0),
         at(16, 10, 0)},
        {"a holiday takes the holiday flag",
         one_rule("00:00", "23:59", {"hol"}),
         {"2026-12-16"},
         at(15, 12, 0),
         at(16, 0, 0)},
        {"a holiday is not its weekday",
         one_rule("10:00", "11:00", {"wed"}),
         {"2026-12-16"},
         at(15, 12, 0),
         at(23, 10, 0)},
        {"a week ahead", one_rule("09:00", "10:00", {"mon"}), {}, at(14, 10, 0), at(21, 9, 0)},
        {"a start past the day opens at midnight the day after",
         one_rule("25:00", "02:00", {"mon"}),
         {},
         at(14, 12, 0),
         at(15, 0, 0)},
        {"no day selected", one_rule("10:00", "11:00", {}), {}, at(14, 9, 0), std::nullopt},
        {"no rules", {}, {}, at(14, 9, 0), std::nullopt},
    };
    for (const auto& c : cases) {
        const core::HolidayCalendar calendar(c.holidays);
        EXPECT_EQ(core::next_rule_window_start(c.rules, calendar, c.now), c.expected) << c.name;
    }
}

TEST(NextRuleWindowStart, TheFirstOfSeveralRules) {
    auto rules = one_rule("22:00", "05:00", {"mon"});
    const auto earlier = one_rule("21:30", "21:45", {"mon"});
    rules.push_back(earlier.front());
    rules.back().index = 1;
    EXPECT_EQ(core::next_rule_window_start(rules, {}, at(14, 20, 0)), at(14, 21, 30));
    EXPECT_EQ(core::next_rule_window_start(rules, {}, at(14, 21, 45)), at(14, 22, 0));
}

}  // namespace
