#include "core/schedule/next_rule_start.h"

#include <algorithm>

#include "core/schedule/day_key_for_date.h"
#include "core/schedule/schedule.h"

namespace core {

std::optional<LocalDateTime> next_rule_window_start(const std::vector<MonitorRule>& rules,
                                                    const HolidayCalendar& calendar, LocalDateTime now) {
    if (rules.empty()) {
        return std::nullopt;
    }
    // Every moment at which a window can open: the start minutes on the days that select them, and the
    // midnights (a window whose start lies outside the day, or a day key that changes at midnight).
    std::vector<LocalDateTime> moments;
    const std::chrono::sys_days today{date_of(now)};
    for (int offset = 0; offset <= RULE_START_SEARCH_DAYS; ++offset) {
        const LocalDate date{today + std::chrono::days(offset)};
        const LocalDateTime midnight = start_of_day(date);
        moments.push_back(midnight);
        const std::size_t key = day_key_index_for_date(date, calendar);
        for (const MonitorRule& rule : rules) {
            if (rule.days[key] && rule.start_minute >= 0 && rule.start_minute < 24 * 60) {
                moments.push_back(midnight + std::chrono::minutes(rule.start_minute));
            }
        }
    }
    std::sort(moments.begin(), moments.end());
    for (const LocalDateTime moment : moments) {
        if (moment > now && first_open_rule(rules, calendar, moment)) {
            return moment;
        }
    }
    return std::nullopt;
}

}  // namespace core
