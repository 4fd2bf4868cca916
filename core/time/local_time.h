#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Local wall-clock date-time without time zone: the programs' notion of "now".
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
using LocalDate = std::chrono::year_month_day;

LocalDateTime make_local_date_time(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                   double second = 0.0);
LocalDateTime start_of_day(LocalDate date);
LocalDate date_of(LocalDateTime moment);
LocalDate previous_day(LocalDate date);
// Hour × 60 + minute of the moment; seconds are ignored.
int minute_of_day(LocalDateTime moment);
// Monday 0 … Sunday 6.
int weekday_index_monday_first(LocalDate date);

// "%Y-%m-%d".
std::string format_date(LocalDate date);
// "%Y-%m-%d %H:%M:%S".
std::string format_date_time(LocalDateTime moment);
// A local date-time as ISO 8601 text without zone: "%Y-%m-%d", then optionally "T" or a blank and
// "%H", "%H:%M", "%H:%M:%S" or "%H:%M:%S" with up to six digits of fraction. Nothing else.
std::optional<LocalDateTime> parse_local_date_time(std::string_view text);

// later − earlier, in seconds with fraction.
double seconds_between(LocalDateTime later, LocalDateTime earlier);
LocalDateTime add_seconds(LocalDateTime moment, double seconds);

// A number of seconds as the diagnostic lines print it: the shortest text that reads back as the same
// value, always with a fractional part ("61.0", "61.25").
std::string format_seconds(double seconds);

}  // namespace core
