#include "core/schedule/day_key_for_date.h"

#include "core/time/day_keys.h"

namespace core {

std::size_t day_key_index_for_date(LocalDate date, const HolidayCalendar& calendar) {
    if (calendar.contains(date)) {
        return HOLIDAY_KEY_INDEX;
    }
    // Document order starts on Sunday, the weekday index on Monday.
    return static_cast<std::size_t>((weekday_index_monday_first(date) + 1) % 7);
}

std::string_view day_key_for_date(LocalDate date, const HolidayCalendar& calendar) {
    return AVAILABLE_TIME_DAY_KEYS[day_key_index_for_date(date, calendar)];
}

}  // namespace core
