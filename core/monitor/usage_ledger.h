#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "core/common/console_sink.h"
#include "core/common/json_input.h"
#include "core/monitor/monitor_duties.h"
#include "core/schedule/holiday_calendar.h"
#include "core/settings/monitor_settings.h"
#include "platform/result.h"

namespace core {

// The monitor's measure of use outside the rule windows: every tick books the whole seconds since the
// last one on today's date in the usage file, unless the interval cannot be use of the PC (a gap of more
// than a minute, a countdown on screen, a locked or unknown desktop, a rule window). With the allowance
// switched on, the day's total reaching the day's minutes restricts. Each date's total booked while the
// monitor runs is kept in memory too, and neither booking nor the limit ever goes below it: a usage file that
// cannot be written, or one edited to a smaller total, does not give back time already used. The dates that
// pass out of the week kept move with their totals into the usage history beside the file.
class UsageLedger final : public UsageAccounting {
  public:
    // The longest interval between two ticks that still counts.
    static constexpr double LONGEST_COUNTED_SECONDS = 60.0;
    // Today and this many dates before it are kept in the file.
    static constexpr int RETENTION_DAYS = 7;

    // Reads the usage file once, so that a spent allowance is known before the first tick.
    UsageLedger(std::filesystem::path file, LocalDateTime start, ConsoleSink console);

    // Reads the usage file at most once: when the interval counts (then the file is written too) or when
    // the allowance is switched on and no rule window is open, so that a total edited into the file counts.
    void account_until(const TickSnapshot& tick) override;
    // Moves the origin forward to `moment` (never back: time already written off stays so).
    void write_off_until(LocalDateTime moment) override { origin_ = std::max(origin_, moment); }
    // From the totals of the last reading of the file and of this run: no reading of its own.
    bool limit_reached(const TickSnapshot& tick) const override;
    std::chrono::seconds used_on(LocalDate date) const override {
        return std::chrono::seconds(std::max<std::int64_t>(known_seconds(format_date(date)), 0));
    }

    // The moment up to which time has been accounted or written off.
    LocalDateTime origin() const { return origin_; }

  private:
    // Reads the file's dates and keeps their totals as the last reading.
    OrderedJson read_dates();
    // The larger of the file's total for `date` at its last reading and the total booked in this run.
    std::int64_t known_seconds(const std::string& date) const;
    // Forgets the run's totals of dates before `oldest_kept` and merges them, with the totals of the dates
    // `dropped` from the file, into the usage history beside the file.
    void move_to_history(const OrderedJson& dropped, const std::string& oldest_kept);

    std::filesystem::path file_;
    LocalDateTime origin_;
    // The file's totals at its last reading, by date (`%Y-%m-%d`).
    std::map<std::string, std::int64_t> read_;
    // The totals booked in this run, by date; dates past the retention are dropped.
    std::map<std::string, std::int64_t> booked_;
    ConsoleSink console_;
};

// The day's allowance at `date` by its day key (1..1439 minutes, as the reader clamped it).
std::chrono::minutes allowance_on(const MonitorSettings& settings, LocalDate date,
                                  const HolidayCalendar& calendar);

// The largest usage file that is read. A real one holds eight dates in some 200 bytes; a file beyond the
// limit counts as unreadable (so as no dates) and the next write replaces it.
inline constexpr std::uintmax_t USAGE_FILE_MAX_BYTES = 64 * 1024;

// The usage file's dates, read leniently: anything unreadable counts as no dates. Values as stored.
OrderedJson read_usage_dates(const std::filesystem::path& file);
// The file's text: version 1 and the dates in the order they were first added, 2-space indent.
std::string usage_file_text(const OrderedJson& dates);
// Writes the file with these dates through `<file>.tmp`, replacing it in one step. Fails with the system's
// error; then the previous file is untouched.
platform::Status write_usage_dates(const std::filesystem::path& file, const OrderedJson& dates);
// Drops every date that sorts before the date RETENTION_DAYS before `today`, and gives back those dropped
// with their values as stored, in their order.
OrderedJson drop_old_usage_dates(OrderedJson& dates, LocalDate today);

}  // namespace core
