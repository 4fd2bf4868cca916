#include "core/time/day_keys.h"

#include "core/schedule/holiday_calendar.h"

namespace core {

std::optional<std::size_t> day_key_index(std::string_view key) {
    for (std::size_t i = 0; i < AVAILABLE_TIME_DAY_KEYS.size(); ++i) {
        if (AVAILABLE_TIME_DAY_KEYS[i] == key) {
            return i;
        }
    }
    return std::nullopt;
}

std::string_view day_key_for_date(LocalDate date, const HolidayCalendar& calendar) {
    if (calendar.contains(format_date(date))) {
        return AVAILABLE_TIME_DAY_KEYS[HOLIDAY_KEY_INDEX];
    }
    return WEEKDAY_DAY_KEYS[static_cast<std::size_t>(weekday_index_monday_first(date))];
}

}  // namespace core
