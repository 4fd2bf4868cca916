#include "core/schedule/schedule.h"

#include "core/schedule/day_key_for_date.h"

namespace core {
namespace {

// Calls `open` with each rule window open at `now`, in list order, until it gives false.
template <typename Open>
void for_each_open_rule(const std::vector<MonitorRule>& rules, const HolidayCalendar& calendar,
                        LocalDateTime now, Open&& open) {
    if (rules.empty()) {
        return;
    }
    const std::int64_t current = minute_of_day(now);
    const LocalDate today = date_of(now);
    const LocalDate yesterday = previous_day(today);
    // The two day keys every rule is judged by, found once per evaluation.
    const std::size_t today_key = day_key_index_for_date(today, calendar);
    const std::size_t yesterday_key = day_key_index_for_date(yesterday, calendar);
    for (const MonitorRule& rule : rules) {
        std::optional<LocalDate> opened_on;
        if (rule.start_minute <= rule.end_minute) {
            if (rule.start_minute <= current && current < rule.end_minute && rule.days[today_key]) {
                opened_on = today;
            }
        } else if (current >= rule.start_minute && rule.days[today_key]) {
            opened_on = today;
        } else if (current < rule.end_minute && rule.days[yesterday_key]) {
            opened_on = yesterday;
        }
        if (opened_on && !open(RuleContext{rule.index, *opened_on})) {
            return;
        }
    }
}

}  // namespace

bool is_day_selected_for_rule(const MonitorRule& rule, LocalDate date, const HolidayCalendar& calendar) {
    return rule.days[day_key_index_for_date(date, calendar)];
}

std::vector<RuleContext> get_matching_rule_contexts(const std::vector<MonitorRule>& rules,
                                                    const HolidayCalendar& calendar, LocalDateTime now) {
    std::vector<RuleContext> open;
    for_each_open_rule(rules, calendar, now, [&](const RuleContext& context) {
        open.push_back(context);
        return true;
    });
    return open;
}

std::optional<RuleContext> first_open_rule(const std::vector<MonitorRule>& rules,
                                           const HolidayCalendar& calendar, LocalDateTime now) {
    std::optional<RuleContext> first;
    for_each_open_rule(rules, calendar, now, [&](const RuleContext& context) {
        first = context;
        return false;
    });
    return first;
}

}  // namespace core
