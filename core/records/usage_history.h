#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace core {

// The daily totals of use older than the usage file keeps, beside it in the data folder:
//   {
//     "version": 1,
//     "days": {
//       "2026-12-01": 5400
//     }
//   }
// Seconds per date, dates ascending, 2-space indent, no line end at the end (as the usage file).
inline constexpr std::string_view USAGE_HISTORY_FILE = "Mirevane_usage_history.json";
// The most dates kept; the oldest go first.
inline constexpr std::size_t USAGE_HISTORY_MAX_DAYS = 400;
// 400 dates take some 12 kB; a larger file is unreadable (so as empty) and the next merge replaces it.
inline constexpr std::uintmax_t USAGE_HISTORY_MAX_BYTES = 64 * 1024;

// Seconds of use by date ("%Y-%m-%d").
using UsageDays = std::map<std::string, std::int64_t>;

// The valid part of `days`: dates in the exact form of a real date with totals of 0 or more, at most the
// USAGE_HISTORY_MAX_DAYS newest.
UsageDays valid_usage_days(const UsageDays& days);

// The file's text for these days (taken as valid_usage_days gives them).
std::string usage_history_text(const UsageDays& days);

// The file's days, read leniently: a missing, unreadable, too large or malformed file, or one of another
// version, reads as no days; inside a good document, members that are no date or whose total is no whole
// number of 0 or more are dropped. Never throws.
UsageDays read_usage_history(const std::filesystem::path& file);

// Adds the days dropped from the usage file: a date not yet there is added, a date already there keeps the
// larger total; then at most USAGE_HISTORY_MAX_DAYS dates remain. Writes through `<file>.tmp`, replacing the
// file in one step, only when something changed. A file that cannot be read at this moment is left as it is
// (see record_text_to_change). Fails with the system's error; then the file is untouched.
platform::Status merge_into_usage_history(const std::filesystem::path& file, const UsageDays& dropped);

}  // namespace core
