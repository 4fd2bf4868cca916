#pragma once

#include <string_view>

#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// The key of a date: "hol" when the date is in the calendar, otherwise its weekday's key. A holiday never
// also counts as its weekday.
std::string_view day_key_for_date(LocalDate date, const HolidayCalendar& calendar);

}  // namespace core
