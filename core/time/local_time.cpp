#include "core/time/local_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace core {

using namespace std::chrono;

namespace {

// Reads exactly `width` digits at `pos` and moves past them.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
    if (text.size() < pos + width) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    pos += width;
    return value;
}

bool take(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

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
    const int year = static_cast<int>(date.year());
    if (year >= 0 && year <= 9999 && date.ok()) {
        // Written digit by digit: the holiday file's thousand dates are formatted on every change of it.
        const auto month = static_cast<unsigned>(date.month());
        const auto day = static_cast<unsigned>(date.day());
        const char text[10] = {static_cast<char>('0' + year / 1000),
                               static_cast<char>('0' + year / 100 % 10),
                               static_cast<char>('0' + year / 10 % 10),
                               static_cast<char>('0' + year % 10),
                               '-',
                               static_cast<char>('0' + month / 10),
                               static_cast<char>('0' + month % 10),
                               '-',
                               static_cast<char>('0' + day / 10),
                               static_cast<char>('0' + day % 10)};
        return std::string(text, sizeof text);
    }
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

std::optional<LocalDateTime> parse_local_date_time(std::string_view text) {
    std::size_t pos = 0;
    const auto year = digits(text, pos, 4);
    if (!year || !take(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = digits(text, pos, 2);
    if (!month || !take(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = digits(text, pos, 2);
    if (!day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month(*month),
                                           std::chrono::day(*day)};
    if (!date.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    long long micros = 0;
    if (pos < text.size()) {
        if (!take(text, pos, 'T') && !take(text, pos, ' ')) {
            return std::nullopt;
        }
        const auto h = digits(text, pos, 2);
        if (!h) {
            return std::nullopt;
        }
        hour = *h;
        if (take(text, pos, ':')) {
            const auto m = digits(text, pos, 2);
            if (!m) {
                return std::nullopt;
            }
            minute = *m;
            if (take(text, pos, ':')) {
                const auto s = digits(text, pos, 2);
                if (!s) {
                    return std::nullopt;
                }
                second = *s;
                if (take(text, pos, '.')) {
                    const std::size_t start = pos;
                    long long scale = 100000;
                    while (pos < text.size() && pos - start < 6 && text[pos] >= '0' && text[pos] <= '9') {
                        micros += (text[pos] - '0') * scale;
                        scale /= 10;
                        ++pos;
                    }
                    if (pos == start) {
                        return std::nullopt;
                    }
                }
            }
        }
        if (pos != text.size() || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    return start_of_day(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second) + std::chrono::microseconds(micros);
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
