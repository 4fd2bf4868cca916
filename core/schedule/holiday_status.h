#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/severity.h"
#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// What the settings window says about the holiday file and today, with what each text means.
struct StatusText {
    std::string text;
    Tone tone = Tone::quiet;

    bool operator==(const StatusText&) const = default;
};

// "登録件数：{count}日分", duplicates counted.
std::string holiday_count_text(const HolidayCalendar& calendar);
// "対象年：{first}年 - {last}年", or "対象年：祝日データなし" for an empty calendar.
std::string holiday_year_text(const HolidayCalendar& calendar);
// Whether there is a file, whether it gave dates, whether a holiday is near.
StatusText holiday_status(const std::string& holiday_file, const HolidayCalendar& calendar, LocalDate today);
// Whether today is a holiday, a Saturday, a Sunday or a weekday.
StatusText today_holiday(const HolidayCalendar& calendar, LocalDate today);

}  // namespace core
