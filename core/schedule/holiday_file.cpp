/*
 * Turns holiday CSV bytes into dates. decode_holiday_csv_bytes chooses the encoding.
 * for_each_first_field walks the rows and hands over each first field. holiday_date_of accepts
 * dates with slashes or dashes, and format_date normalises them. read_holiday_dates and
 * read_holiday_calendar share that walk; the calendar variant collects texts and days together so
 * nothing is parsed twice. The settings program reads through read_settings_holiday_file. A
 * download goes through check_downloaded_holiday_bytes and then write_holiday_file.
 */
#include "core/schedule/holiday_file.h"

#include <algorithm>
#include <charconv>

#include "core/common/text.h"
#include "platform/files.h"
#include "platform/legacy_encoding.h"
#include "platform/paths.h"

namespace core {
namespace {

// Reads `count_min` to `count_max` ASCII digits at `position`; nothing when fewer are there.
std::optional<int> read_digits(std::string_view text, std::size_t& position, std::size_t count_min,
                               std::size_t count_max) {
    std::size_t end = position;
    // Reading stops after count_max digits or at the first non-digit. For "2025/1/7" at position 5
    // with limits 1 and 2, one digit is read and position stops at the slash.
    while (end < text.size() && end - position < count_max && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end - position < count_min) {
        return std::nullopt;
    }
    int value = 0;
    for (; position < end; ++position) {
        value = value * 10 + (text[position] - '0');
    }
    return value;
}

std::optional<LocalDate> parse_date_with_separator(std::string_view text, char separator) {
    std::size_t position = 0;
    const auto year = read_digits(text, position, 4, 4);
    // The separator must follow the digits immediately and is consumed here. A five-digit year
    // fails, because its fifth digit is not the separator.
    if (!year || position >= text.size() || text[position++] != separator) {
        return std::nullopt;
    }
    const auto month = read_digits(text, position, 1, 2);
    if (!month || position >= text.size() || text[position++] != separator) {
        return std::nullopt;
    }
    const auto day = read_digits(text, position, 1, 2);
    // The day must end the text: "2025/01/070" reads day 07 and then fails on the leftover digit.
    if (!day || position != text.size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

// The date of a row's first field, as parse_holiday_date reads it.
std::optional<LocalDate> holiday_date_of(std::string_view field) {
    const std::string_view text = trim_white_space(field);
    // Slashes are tried first, then dashes. Mixed separators such as "2025/01-07" fail both.
    if (auto date = parse_date_with_separator(text, '/')) {
        return date;
    }
    return parse_date_with_separator(text, '-');
}

bool is_line_break(char c) {
    return c == '\n' || c == '\r';
}

// The first field of every row of a CSV text, with its quoting undone (empty for an empty row). A quoted
// field may hold commas and line breaks.
template <class Visit>
void for_each_first_field(std::string_view text, Visit visit) {
    std::size_t position = 0;
    while (position < text.size()) {
        std::string field;
        bool quoted = false;
        bool in_quotes = false;
        // A first field without quotes, the usual one, is taken whole: quotes inside it are plain characters.
        if (text[position] != '"') {
            std::size_t end = position;
            while (end < text.size() && text[end] != ',' && !is_line_break(text[end])) {
                ++end;
            }
            field.assign(text.substr(position, end - position));
            position = end;
        }
        // The first field.
        while (position < text.size()) {
            const char c = text[position];
            if (in_quotes) {
                // Inside quotes, a doubled quote is one literal quote and a single quote closes
                // the field: "a""b" gives a"b.
                ++position;
                if (c != '"') {
                    field += c;
                } else if (position < text.size() && text[position] == '"') {
                    field += '"';
                    ++position;
                } else {
                    in_quotes = false;
                }
            } else if (c == ',' || is_line_break(c)) {
                break;
            } else if (c == '"' && field.empty() && !quoted) {
                quoted = true;
                in_quotes = true;
                ++position;
            } else {
                field += c;
                ++position;
            }
        }
        // The rest of the row, where quotes may hide line breaks too.
        in_quotes = false;
        // The rest of the row is skipped, flipping state at each quote so a quoted later field may
        // span lines. A quote left open carries the skip through to the end of the text.
        while (position < text.size() && (in_quotes || !is_line_break(text[position]))) {
            if (text[position] == '"') {
                in_quotes = !in_quotes;
            }
            ++position;
        }
        // "\r\n", a lone "\r" or a lone "\n" each end one row. "\n\r" counts as two rows, the
        // second one empty, and an empty row still reaches visit with an empty field.
        if (position < text.size() && text[position] == '\r') {
            ++position;
        }
        if (position < text.size() && text[position] == '\n') {
            ++position;
        }
        visit(field);
    }
}

int year_of(const std::string& date) {
    int year = 0;
    // Only normalised "YYYY-MM-DD" texts arrive here, so the first four characters are the year.
    std::from_chars(date.data(), date.data() + 4, year);
    return year;
}

}  // namespace

Result<std::string> decode_holiday_csv_bytes(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        // The mark is removed only when the whole text is valid UTF-8. Legacy decoding receives
        // the bytes unchanged.
        if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) {
            bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
        }
        return std::string(bytes);
    }
    std::string detail;
    // cp932 is tried before shift_jis. The failure message keeps only the last decoder's error.
    for (const auto encoding : {platform::LegacyEncoding::cp932, platform::LegacyEncoding::shift_jis}) {
        auto decoded = platform::decode_legacy(bytes, encoding);
        if (decoded) {
            return std::move(decoded.value());
        }
        detail = decoded.error().text;
    }
    return Failure{"unsupported encoding: " + detail};
}

std::optional<std::string> parse_holiday_date(std::string_view field) {
    const auto date = holiday_date_of(field);
    return date ? std::optional(format_date(*date)) : std::nullopt;
}

std::vector<std::string> read_holiday_dates(std::string_view text) {
    std::vector<std::string> dates;
    for_each_first_field(text, [&](const std::string& field) {
        if (auto date = parse_holiday_date(field)) {
            dates.push_back(std::move(*date));
        }
    });
    return dates;
}

HolidayCalendar read_holiday_calendar(std::string_view text) {
    std::vector<std::string> texts;
    std::vector<std::chrono::sys_days> days;
    for_each_first_field(text, [&](const std::string& field) {
        if (const auto date = holiday_date_of(field)) {
            texts.push_back(format_date(*date));
            days.emplace_back(*date);
        }
    });
    return HolidayCalendar(std::move(texts), std::move(days));
}

Result<HolidayParse> parse_holiday_csv_text(std::string_view text) {
    HolidayParse parse{.dates = read_holiday_dates(text)};
    if (parse.dates.empty()) {
        return Failure{std::string(NO_HOLIDAY_DATA_MESSAGE)};
    }
    // Normalised texts compare in date order, so minmax_element finds the earliest and latest
    // dates. For example, "2025-01-01" and "2027-12-31" give 2025 and 2027.
    const auto [first, last] = std::minmax_element(parse.dates.begin(), parse.dates.end());
    parse.first_year = year_of(*first);
    parse.last_year = year_of(*last);
    return parse;
}

bool has_holiday_within_days(const HolidayCalendar& calendar, LocalDate today, int days) {
    // Normalised dates compare as texts in calendar order.
    const std::string first = format_date(today);
    // With today 2025-12-20 and days 90, last is 2026-03-20. Every text between the two, both ends
    // included, counts.
    const std::string last = format_date(std::chrono::sys_days(today) + std::chrono::days(days));
    return std::any_of(calendar.dates().begin(), calendar.dates().end(),
                       [&](const std::string& date) { return first <= date && date <= last; });
}

SettingsHolidayRead read_settings_holiday_file(const std::filesystem::path& path) {
    using Status = SettingsHolidayRead::Status;
    SettingsHolidayRead read;
    std::error_code lookup_error;
    // The file counts as missing only when exists reports false without an error; a link that
    // leads nowhere reads as false. A lookup error falls through to the read, which reports its
    // reason.
    if (path.empty() || (!std::filesystem::exists(path, lookup_error) && !lookup_error)) {
        read.status = Status::missing;
        return read;
    }
    // The status is set to failed before the steps, so every early return below reports failure
    // together with its error text.
    read.status = Status::failed;
    const auto bytes = platform::read_file(path, HOLIDAY_FILE_MAX_BYTES);
    if (!bytes) {
        read.error = bytes.error().text;
        return read;
    }
    auto text = decode_holiday_csv_bytes(bytes.value());
    if (!text) {
        read.error = text.error().message;
        return read;
    }
    auto parse = parse_holiday_csv_text(text.value());
    if (!parse) {
        read.error = parse.error().message;
        return read;
    }
    read.status = Status::loaded;
    read.parse = std::move(parse.value());
    return read;
}

Result<std::string> check_downloaded_holiday_bytes(std::string_view bytes) {
    auto text = decode_holiday_csv_bytes(bytes);
    if (!text) {
        return text;
    }
    // The parse only proves that a date is present. The decoded text itself is returned for
    // writing.
    if (auto parse = parse_holiday_csv_text(text.value()); !parse) {
        return Failure{parse.error().message};
    }
    return text;
}

std::filesystem::path holiday_download_target(const std::string& holiday_file,
                                              const std::filesystem::path& default_file) {
    return holiday_file.empty() ? default_file : platform::path_from_utf8(holiday_file);
}

Result<> prepare_holiday_download_folder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    // A bare file name has no parent folder, so nothing needs creating.
    if (folder.empty()) {
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failure{error.message()};
    }
    return {};
}

Result<> write_holiday_file(const std::filesystem::path& target, std::string_view text) {
    // The mark is put back in front; on the next read, decode_holiday_csv_bytes strips it again.
    std::string content(UTF8_BYTE_ORDER_MARK);
    content += text;
    if (auto written = platform::write_file_replacing(target, content); !written) {
        return failure_of(written.error());
    }
    return {};
}

}  // namespace core
