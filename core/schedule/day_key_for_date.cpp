#include "core/schedule/day_key_for_date.h"

#include "core/time/day_keys.h"

namespace core {

std::string_view day_key_for_date(LocalDate date, const HolidayCalendar& calendar) {
    if (calendar.contains(format_date(date))) {
        return AVAILABLE_TIME_DAY_KEYS[HOLIDAY_KEY_INDEX];
    }
    return WEEKDAY_DAY_KEYS[static_cast<std::size_t>(weekday_index_monday_first(date))];
}

}  // namespace core
