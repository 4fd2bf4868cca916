// The monitor's usage file (Mirevane_available_time_usage.json): its lenient reader, its writer, and a
// tick's booking on top of whatever the file holds.
//
// Properties: nothing throws; the reader gives an object; the dates written by the writer read back the
// same, in the same order; a booking of 5 seconds leaves today's total at the stored total (none below 0)
// plus 5, saturating at the largest total rather than wrapping, keeps every date of the last week with its
// value and drops the older ones; the allowance is reached exactly when the stored total covers it.

#include <limits>

#include "core/monitor/usage_ledger.h"
#include "core/settings/json_values.h"
#include "fuzz_support.h"

namespace {

// Monday 2026-12-14, noon; the week kept runs from 2026-12-07.
const core::LocalDateTime START = core::make_local_date_time(2026, 12, 14, 12, 0);
constexpr const char* TODAY = "2026-12-14";
constexpr const char* OLDEST_KEPT = "2026-12-07";
constexpr std::int64_t BOOKED = 5;

std::int64_t total_of(const core::OrderedJson& dates, const std::string& date) {
    const auto value = dates.find(date);
    return value == dates.end() ? 0 : core::to_whole_number(core::Json(*value)).value_or(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the usage file's reader and the tick's booking", [&] {
        const auto file = fuzz::scratch_folder() / "Mirevane_available_time_usage.json";
        fuzz::write_bytes(file, text);
        const core::OrderedJson dates = core::read_usage_dates(file);
        fuzz::check(dates.is_object(), "the usage file's dates are an object");

        fuzz::write_bytes(file, core::usage_file_text(dates));
        fuzz::check(core::read_usage_dates(file) == dates, "the dates written read back the same");

        core::MonitorSettings settings;
        settings.available_time_enabled = true;
        core::HolidayCalendar holidays;
        const auto tick = [&](core::LocalDateTime now) {
            return core::TickSnapshot{.now = now,
                                      .settings = settings,
                                      .calendar = holidays,
                                      .open_rule = std::nullopt,
                                      .desktop = core::DesktopState::unlocked,
                                      .countdown_active = false};
        };
        core::UsageLedger ledger(file, START, {});
        const std::int64_t before = std::max<std::int64_t>(total_of(dates, TODAY), 0);
        fuzz::check(ledger.limit_reached(tick(START)) == (before >= 60 * 60),
                    "the allowance is reached exactly when the stored total covers it");

        ledger.account_until(tick(START + std::chrono::seconds(BOOKED)));
        const core::OrderedJson after = core::read_usage_dates(file);
        const std::int64_t expected = before > std::numeric_limits<std::int64_t>::max() - BOOKED
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : before + BOOKED;
        fuzz::check(total_of(after, TODAY) == expected,
                    "a booking adds its seconds to today's total (" + std::to_string(before) + " before, " +
                        std::to_string(total_of(after, TODAY)) + " after)");
        for (const auto& [date, value] : dates.items()) {
            if (date == TODAY) {
                continue;
            }
            const bool kept = !(date < OLDEST_KEPT);
            fuzz::check(after.contains(date) == kept,
                        "the dates of the last week are kept, older ones dropped");
            if (kept) {
                fuzz::check(after[date] == value, "a booking keeps the other dates' values");
            }
        }
    });
    return 0;
}
