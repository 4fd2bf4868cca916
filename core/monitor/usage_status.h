#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// The seconds of use the usage file holds for `date` ("%Y-%m-%d"), read leniently: a missing, unreadable
// or malformed file, a missing date or a value that is no whole number count as 0, and so does a negative
// total.
std::int64_t read_usage_seconds(const std::filesystem::path& usage_file, std::string_view date);

// Today's use as the settings window shows it: "{used}分（上限なし）" with the allowance off, otherwise
// "{used}分／{limit}分" with the limit from today's minutes text (clamped to 1..1439, 60 when it is none).
std::string available_time_status_text(std::int64_t used_seconds, bool allowance_on,
                                       std::string_view minutes_text);

}  // namespace core
