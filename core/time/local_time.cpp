#include "core/time/local_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace core {

using namespace std::chrono;

LocalDateTime make_local_date_time(int year, unsigned month, unsigned day, int hour, int minute,
                                   double second) {
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return LocalDateTime(date.time_since_epoch()) + hours(hour) + minutes(minute) +
           microseconds(static_cast<long long>(std::llround(second * 1e6)));
}

LocalDateTime start_of_day(LocalDate date) {
    return LocalDateTime(local_days(date).time_since_epoch());
}

LocalDate date_of(LocalDateTime moment) {
    return LocalDate(floor<days>(moment));
}

LocalDate previous_day(LocalDate date) {
    return LocalDate(local_days(date) - days(1));
}

int minute_of_day(LocalDateTime moment) {
    const auto since_midnight = moment - floor<days>(moment);
    return static_cast<int>(duration_cast<minutes>(since_midnight).count());
}

int weekday_index_monday_first(LocalDate date) {
    const unsigned iso = weekday(local_days(date)).iso_encoding();  // Monday 1 … Sunday 7
    return static_cast<int>(iso) - 1;
}

std::string format_date(LocalDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string format_date_time(LocalDateTime moment) {
    const auto since_midnight =
        static_cast<long long>(duration_cast<seconds>(moment - floor<days>(moment)).count());
    char text[64];
    std::snprintf(text, sizeof text, " %02lld:%02lld:%02lld", since_midnight / 3600, since_midnight / 60 % 60,
                  since_midnight % 60);
    return format_date(date_of(moment)) + text;
}

double seconds_between(LocalDateTime later, LocalDateTime earlier) {
    return duration<double>(later - earlier).count();
}

LocalDateTime add_seconds(LocalDateTime moment, double seconds) {
    return moment + microseconds(static_cast<long long>(std::llround(seconds * 1e6)));
}

std::string format_seconds(double seconds) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    std::string formatted(text, result.ptr);
    if (formatted.find_first_of(".eEn") == std::string::npos) {
        formatted += ".0";
    }
    return formatted;
}

}  // namespace core
