/*
 * Keeps per-date usage totals in a versioned JSON file and trims them to the newest
 * USAGE_HISTORY_MAX_DAYS dates. Dates and totals are checked on every path in and out.
 * usage_history_text writes only what valid_usage_days keeps. parse_usage_history drops bad
 * members instead of discarding the whole document. merge_into_usage_history combines the file's
 * days with newly dropped ones, keeping the larger total per date, and writes only when the result
 * differs from what was read.
 */
#include "core/records/usage_history.h"

#include <algorithm>
#include <limits>

#include "core/common/json_input.h"
#include "core/records/record_file.h"
#include "core/records/record_time.h"
#include "platform/files.h"

namespace core {
namespace {

bool valid_day(const std::string& date, std::int64_t seconds) {
    return seconds >= 0 && parse_record_date(date).has_value();
}

// Keeps the newest USAGE_HISTORY_MAX_DAYS dates (the keys sort as the dates do).
void cap_days(UsageDays& days) {
    // std::map orders "YYYY-MM-DD" keys as dates, so begin() is always the oldest. With 402 dates,
    // the two oldest are erased.
    while (days.size() > USAGE_HISTORY_MAX_DAYS) {
        days.erase(days.begin());
    }
}

}  // namespace

UsageDays valid_usage_days(const UsageDays& days) {
    UsageDays valid;
    for (const auto& [date, seconds] : days) {
        if (valid_day(date, seconds)) {
            valid.emplace(date, seconds);
        }
    }
    cap_days(valid);
    return valid;
}

std::string usage_history_text(const UsageDays& days) {
    OrderedJson members = OrderedJson::object();
    for (const auto& [date, seconds] : valid_usage_days(days)) {
        members[date] = seconds;
    }
    OrderedJson document = OrderedJson::object();
    document["version"] = 1;
    document["days"] = std::move(members);
    // The document is indented by two spaces. Invalid UTF-8 is replaced instead of throwing,
    // although valid date keys hold only digits and dashes.
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

namespace {

UsageDays parse_usage_history(std::string_view text) {
    const auto document = parse_json_input(text);
    if (!document || !is_document_of_version(document.value(), 1)) {
        return {};
    }
    const Json& root = document.value();
    const auto days = root.find("days");
    if (days == root.end() || !days->is_object()) {
        return {};
    }
    UsageDays read;
    for (const auto& [date, seconds] : days->items()) {
        // An unsigned number beyond the signed range is no total the programs write.
        if (seconds.is_number_integer() &&
            !(seconds.is_number_unsigned() &&
              seconds.get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            // The value fits int64 at this point. A negative total passes this far and is then
            // dropped by valid_day.
            const auto total = seconds.get<std::int64_t>();
            if (valid_day(date, total)) {
                read.emplace(date, total);
            }
        }
    }
    cap_days(read);
    return read;
}

}  // namespace

UsageDays read_usage_history(const std::filesystem::path& file) {
    const auto text = platform::read_file(file, USAGE_HISTORY_MAX_BYTES);
    return text ? parse_usage_history(text.value()) : UsageDays{};
}

platform::Status merge_into_usage_history(const std::filesystem::path& file, const UsageDays& dropped) {
    const auto text = record_text_to_change(file, USAGE_HISTORY_MAX_BYTES);
    if (!text) {
        return text.error();
    }
    // The baseline is the file as parsed. A missing or malformed file gives an empty baseline, so
    // any valid dropped day leads to a write.
    const UsageDays before = parse_usage_history(text.value());
    UsageDays merged = before;
    for (const auto& [date, seconds] : valid_usage_days(dropped)) {
        auto [entry, added] = merged.emplace(date, seconds);
        if (!added) {
            // A date found in both keeps the larger total: 3600 in the file and 1800 dropped stays
            // 3600.
            entry->second = std::max(entry->second, seconds);
        }
    }
    cap_days(merged);
    // The comparison happens after the cap. Dates older than the newest 400 are erased again,
    // leaving the map unchanged and the file unwritten.
    if (merged == before) {
        return {};
    }
    return platform::write_file_replacing(file, usage_history_text(merged));
}

}  // namespace core
