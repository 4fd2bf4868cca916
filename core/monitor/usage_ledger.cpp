#include "core/monitor/usage_ledger.h"

#include <cmath>
#include <limits>
#include <map>

#include "core/records/usage_history.h"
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

OrderedJson drop_old_usage_dates(OrderedJson& dates, LocalDate today) {
    const std::string oldest_kept = oldest_kept_date(today);
    OrderedJson kept = OrderedJson::object();
    OrderedJson dropped = OrderedJson::object();
    for (const auto& [date, seconds] : dates.items()) {
        (date < oldest_kept ? dropped : kept)[date] = seconds;
    }
    dates = std::move(kept);
    return dropped;
}

UsageLedger::UsageLedger(std::filesystem::path file, LocalDateTime start, ConsoleSink console)
    : file_(std::move(file)), origin_(start), console_(or_silent(std::move(console))) {
    read_dates();
}

OrderedJson UsageLedger::read_dates() {
    OrderedJson dates = read_usage_dates(file_);
    read_.clear();
    for (const auto& [date, seconds] : dates.items()) {
        read_[date] = stored_seconds(dates, date);
    }
    return dates;
}

void UsageLedger::account_until(const TickSnapshot& tick) {
    const LocalDateTime now = tick.now;
    const double elapsed = seconds_between(now, origin_);
    origin_ = now;
    const bool counts = elapsed > 0.0 && elapsed <= LONGEST_COUNTED_SECONDS && !tick.countdown_active &&
                        tick.desktop == DesktopState::unlocked && !tick.rule_window_open();
    if (!counts) {
        if (tick.settings.available_time_enabled && !tick.rule_window_open()) {
            read_dates();
        }
        return;
    }
    OrderedJson dates = read_dates();
    const OrderedJson dropped = drop_old_usage_dates(dates, date_of(now));
    const std::string today = format_date(date_of(now));
    const std::int64_t total = std::max<std::int64_t>(known_seconds(today), 0);
    const auto booked = static_cast<std::int64_t>(std::floor(elapsed));
    // A total at the top of the range (a file edited by hand) stays there instead of wrapping round.
    constexpr std::int64_t LARGEST = std::numeric_limits<std::int64_t>::max();
    const std::int64_t sum = total > LARGEST - booked ? LARGEST : total + booked;
    dates[today] = sum;
    // Kept before the write: a write that fails loses the interval in the file, not in the limit.
    booked_[today] = sum;
    // Before the usage file's write: a crash between the two leaves the dates in both, and the next merge
    // keeps the larger totals.
    move_to_history(dropped, oldest_kept_date(date_of(now)));
    if (auto written = write_usage_dates(file_, dates); !written) {
        console_("Failed to save available-time usage state: " + written.error().text);
    }
}

void UsageLedger::move_to_history(const OrderedJson& dropped, const std::string& oldest_kept) {
    UsageDays moved;
    for (const auto& [date, value] : dropped.items()) {
        if (const auto seconds = to_whole_number(Json(value)); seconds && *seconds >= 0) {
            moved[date] = *seconds;
        }
    }
    for (auto booked = booked_.begin(); booked != booked_.end() && booked->first < oldest_kept;) {
        moved[booked->first] = std::max(moved[booked->first], booked->second);
        booked = booked_.erase(booked);
    }
    if (moved.empty()) {
        return;
    }
    if (auto merged = merge_into_usage_history(file_.parent_path() / USAGE_HISTORY_FILE, moved); !merged) {
        console_("Failed to save usage history: " + merged.error().text);
    }
}

std::int64_t UsageLedger::known_seconds(const std::string& date) const {
    const auto read = read_.find(date);
    const std::int64_t stored = read == read_.end() ? 0 : read->second;
    const auto booked = booked_.find(date);
    return booked == booked_.end() ? stored : std::max(stored, booked->second);
}

std::chrono::minutes allowance_on(const MonitorSettings& settings, LocalDate date,
                                  const HolidayCalendar& calendar) {
    return settings.allowance[day_key_index_for_date(date, calendar)];
}

bool UsageLedger::limit_reached(const TickSnapshot& tick) const {
    if (!tick.settings.available_time_enabled || tick.rule_window_open()) {
        return false;
    }
    const LocalDate today = date_of(tick.now);
    const std::chrono::seconds used{known_seconds(format_date(today))};
    return used >= allowance_on(tick.settings, today, tick.calendar);
}

}  // namespace core
