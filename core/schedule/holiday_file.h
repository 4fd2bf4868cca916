#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/schedule/holiday_calendar.h"
#include "core/time/local_time.h"

namespace core {

// The update check looks this many days ahead.
inline constexpr int HOLIDAY_UPDATE_LOOKAHEAD_DAYS = 90;

// What a holiday file yields for the settings program: the dates in file order (duplicates kept) with the
// smallest and largest year among them.
struct HolidayParse {
    std::vector<std::string> dates;
    int first_year = 0;
    int last_year = 0;
};

// The message of a text without any holiday date.
inline constexpr std::string_view NO_HOLIDAY_DATA_MESSAGE = "有効な祝日データが見つかりませんでした。";

// The text of a holiday file, tried as UTF-8 (a leading byte-order mark removed), then code page 932, then
// Shift_JIS. Fails with a description that ends in "unsupported encoding: {detail}" when none decodes it.
Result<std::string> decode_holiday_csv_bytes(std::string_view bytes);

// The date of a row's first field: "%Y/%m/%d" or "%Y-%m-%d" (four-digit year, month and day of one or two
// digits), surrounding white space ignored, a real calendar date; normalised to "%Y-%m-%d".
std::optional<std::string> parse_holiday_date(std::string_view field);

// The dates of every row of a CSV text (commas, double-quote quoting) whose first field is a date, in file
// order. Other rows (the header, blank rows, anything else) are skipped.
std::vector<std::string> read_holiday_dates(std::string_view text);
// The same dates as a calendar, each read once.
HolidayCalendar read_holiday_calendar(std::string_view text);

// The dates with their years; fails with NO_HOLIDAY_DATA_MESSAGE when the text holds none.
Result<HolidayParse> parse_holiday_csv_text(std::string_view text);

// Whether the calendar holds a date from `today` to `today` + `days`, both ends included.
bool has_holiday_within_days(const HolidayCalendar& calendar, LocalDate today, int days);

// The largest holiday file that either program reads. The published file is some 20 kilobytes (a few
// hundred lines); a download may bring up to 4 MiB, which as UTF-8 with its mark stays below 6.1 MiB. A
// larger file fails to read with the reason.
inline constexpr std::uintmax_t HOLIDAY_FILE_MAX_BYTES = 8 * 1024 * 1024;

// The settings program's reading of the holiday file: missing when the path is empty or nothing is there
// (a dangling link too), failed with the reason when it cannot be read or holds no date.
struct SettingsHolidayRead {
    enum class Status { loaded, missing, failed };
    Status status = Status::missing;
    HolidayParse parse;  // when loaded
    std::string error;   // when failed
};
SettingsHolidayRead read_settings_holiday_file(const std::filesystem::path& path);

// A download's outcome: the checked text of the first address that delivered one, or nothing with one
// entry "{address}\n  {error}" per failed address.
struct HolidayDownload {
    std::optional<std::string> text;
    std::string address;
    std::vector<std::string> errors;
};

// What makes a downloaded body acceptable: it decodes and holds at least one date. Gives the decoded text.
Result<std::string> check_downloaded_holiday_bytes(std::string_view bytes);

// Where a download writes: the holiday file setting, or the default file when the setting is empty.
std::filesystem::path holiday_download_target(const std::string& holiday_file,
                                              const std::filesystem::path& default_file);

// Creates the folder of a download's target, with missing parents, before anything is fetched.
Result<> prepare_holiday_download_folder(const std::filesystem::path& target);

// Writes a downloaded text as UTF-8 with a byte-order mark, its line breaks unchanged, replacing the file
// in one step.
Result<> write_holiday_file(const std::filesystem::path& target, std::string_view text);

}  // namespace core
