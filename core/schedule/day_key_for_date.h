#pragma once

#include <cstddef>
#include <string_view>

#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// The position of a date's key in document order (AVAILABLE_TIME_DAY_KEYS): HOLIDAY_KEY_INDEX when the date
// is in the calendar, otherwise its weekday's. A holiday never also counts as its weekday.
std::size_t day_key_index_for_date(LocalDate date, const HolidayCalendar& calendar);

// The key itself: "hol" or the weekday's key.
std::string_view day_key_for_date(LocalDate date, const HolidayCalendar& calendar);

}  // namespace core
