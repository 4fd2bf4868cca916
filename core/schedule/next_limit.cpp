#include "core/schedule/next_limit.h"

#include <cstdio>
#include <optional>

#include "core/schedule/day_key_for_date.h"
#include "core/settings/json_values.h"
#include "core/time/day_keys.h"

namespace core {
namespace {

constexpr int SEARCH_DAYS = 370;

std::optional<LocalDateTime> next_start(const EditableRule& rule, const HolidayCalendar& holidays,
                                        LocalDateTime now) {
    const auto hour = parse_whole_number_text(rule.start_hour);
    const auto minute = parse_whole_number_text(rule.start_minute);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    const std::chrono::sys_days today{date_of(now)};
    for (int offset = 0; offset < SEARCH_DAYS; ++offset) {
        const LocalDate date{today + std::chrono::days(offset)};
        if (!rule.days[day_key_index_for_date(date, holidays)]) {
            continue;
        }
        const LocalDateTime start =
            start_of_day(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute);
        if (start > now) {
            return start;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string next_limit_text(const std::vector<EditableRule>& rules, const HolidayCalendar& holidays,
                            LocalDateTime now) {
    std::optional<LocalDateTime> earliest;
    for (const EditableRule& rule : rules) {
        if (!rule.active) {
            continue;
        }
        const auto start = next_start(rule, holidays, now);
        if (start && (!earliest || *start < *earliest)) {
            earliest = start;
        }
    }
    if (!earliest) {
        return "--:--";
    }
    const LocalDate date = date_of(*earliest);
    const int minutes = minute_of_day(*earliest);
    char time[16];  // room for any int, although hours and minutes take two digits each
    std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
    if (date == date_of(now)) {
        return time;
    }
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day())) + " " + time;
}

}  // namespace core
