#include "core/monitor/usage_ledger.h"

#include <cmath>
#include <limits>
#include <map>

#include "core/schedule/day_key_for_date.h"
#include "core/settings/json_values.h"
#include "core/time/day_keys.h"
#include "platform/files.h"

namespace core {
namespace {

std::int64_t stored_seconds(const OrderedJson& dates, const std::string& date) {
    const auto value = dates.find(date);
    if (value == dates.end()) {
        return 0;
    }
    return to_whole_number(Json(*value)).value_or(0);
}

// The earliest date kept: RETENTION_DAYS before today.
std::string oldest_kept_date(LocalDate today) {
    return format_date(std::chrono::sys_days(today) - std::chrono::days(UsageLedger::RETENTION_DAYS));
}

}  // namespace

OrderedJson read_usage_dates(const std::filesystem::path& file) {
    const auto text = platform::read_file(file, USAGE_FILE_MAX_BYTES);
    if (!text) {
        return OrderedJson::object();
    }
    const auto document = parse_ordered_json_input(text.value());
    if (!document || !document.value().is_object()) {
        return OrderedJson::object();
    }
    const auto dates = document.value().find("dates");
    if (dates == document.value().end() || !dates->is_object()) {
        return OrderedJson::object();
    }
    return *dates;
}

std::string usage_file_text(const OrderedJson& dates) {
    OrderedJson document = OrderedJson::object();
    document["version"] = 1;
    document["dates"] = dates;
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

platform::Status write_usage_dates(const std::filesystem::path& file, const OrderedJson& dates) {
    // Rewritten on almost every tick: flushed by the system in its own time. A power loss may cost the last
    // seconds booked; the file stays whole.
    return platform::write_file_replacing(file, usage_file_text(dates), platform::FileAccess::usual,
                                          platform::FileFlush::by_system);
}

void drop_old_usage_dates(OrderedJson& dates, LocalDate today) {
    const std::string oldest_kept = oldest_kept_date(today);
    OrderedJson kept = OrderedJson::object();
    for (const auto& [date, seconds] : dates.items()) {
        if (!(date < oldest_kept)) {
            kept[date] = seconds;
        }
    }
    dates = std::move(kept);
}

UsageLedger::UsageLedger(std::filesystem::path file, LocalDateTime start, Hooks hooks, ConsoleSink console)
    : file_(std::move(file)),
      origin_(start),
      hooks_(std::move(hooks)),
      console_(or_silent(std::move(console))) {}

void UsageLedger::account_until(LocalDateTime now) {
    const double elapsed = seconds_between(now, origin_);
    origin_ = now;
    if (elapsed <= 0.0 || elapsed > LONGEST_COUNTED_SECONDS || hooks_.countdown_active() ||
        !hooks_.desktop_in_use() || hooks_.rule_window_open(now)) {
        return;
    }
    OrderedJson dates = read_usage_dates(file_);
    drop_old_usage_dates(dates, date_of(now));
    const std::string today = format_date(date_of(now));
    const std::int64_t total = std::max<std::int64_t>(known_seconds(dates, today), 0);
    const auto booked = static_cast<std::int64_t>(std::floor(elapsed));
    // A total at the top of the range (a file edited by hand) stays there instead of wrapping round.
    constexpr std::int64_t LARGEST = std::numeric_limits<std::int64_t>::max();
    const std::int64_t sum = total > LARGEST - booked ? LARGEST : total + booked;
    dates[today] = sum;
    // Kept before the write: a write that fails loses the interval in the file, not in the limit.
    booked_[today] = sum;
    const std::string oldest_kept = oldest_kept_date(date_of(now));
    std::erase_if(booked_, [&](const auto& entry) { return entry.first < oldest_kept; });
    if (auto written = write_usage_dates(file_, dates); !written) {
        console_("Failed to save available-time usage state: " + written.error().text);
    }
}

std::int64_t UsageLedger::known_seconds(const OrderedJson& dates, const std::string& date) const {
    const std::int64_t stored = stored_seconds(dates, date);
    const auto booked = booked_.find(date);
    return booked == booked_.end() ? stored : std::max(stored, booked->second);
}

std::int64_t UsageLedger::limit_minutes(LocalDateTime now) const {
    const auto index = day_key_index(day_key_for_date(date_of(now), hooks_.holidays()));
    const std::int64_t minutes = index ? hooks_.settings().available_time_minutes_by_day[*index] : 60;
    return clamp_whole(minutes, AVAILABLE_MINUTES_MIN, AVAILABLE_MINUTES_MAX);
}

bool UsageLedger::limit_reached(LocalDateTime now) const {
    if (!hooks_.settings().available_time_enabled || hooks_.rule_window_open(now)) {
        return false;
    }
    const std::int64_t used = known_seconds(read_usage_dates(file_), format_date(date_of(now)));
    return used >= limit_minutes(now) * 60;
}

}  // namespace core
