// The usage history (Mirevane_usage_history.json): its lenient reader, its writer and the merge of the
// dates the usage file drops. The input is two texts cut at the first NUL byte: the history file, and a
// second history whose days (with entries that are no valid days) are merged into it.
//
// Properties: nothing throws; what is read holds at most 400 dates, each a real date in its exact form with
// a total of 0 or more; the days written read back the same, in the writer's exact text; a merge leaves each
// date once with the larger of both totals, the 400 newest of them, and is written only when it changes
// something.

#include <algorithm>

#include "core/records/record_time.h"
#include "core/records/usage_history.h"
#include "fuzz_support.h"

namespace {

void check_valid(const core::UsageDays& days, std::string_view what) {
    fuzz::check(days.size() <= core::USAGE_HISTORY_MAX_DAYS, std::string(what) + ": at most 400 dates");
    for (const auto& [date, seconds] : days) {
        fuzz::check(core::parse_record_date(date).has_value() && seconds >= 0,
                    std::string(what) + ": only real dates with totals of 0 or more");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_input(fuzz::as_text(data, size), 2);
    fuzz::guard("the usage history's reader, writer and merge", [&] {
        const auto file = fuzz::scratch_folder() / "Mirevane_usage_history.json";
        const auto other = fuzz::scratch_folder() / "other_history.json";
        fuzz::write_bytes(file, parts[0]);
        fuzz::write_bytes(other, parts[1]);
        const core::UsageDays before = core::read_usage_history(file);
        check_valid(before, "the history read");
        fuzz::check(core::valid_usage_days(before) == before, "what is read is valid as it is");

        core::UsageDays dropped = core::read_usage_history(other);
        check_valid(dropped, "the second history read");
        core::UsageDays expected = before;
        for (const auto& [date, seconds] : dropped) {
            expected[date] = std::max(expected.contains(date) ? expected[date] : 0, seconds);
        }
        while (expected.size() > core::USAGE_HISTORY_MAX_DAYS) {
            expected.erase(expected.begin());
        }
        // Never valid days, never merged (a read day of the same date stays as it is).
        dropped.emplace("not a date", 5);
        dropped.emplace("2026-02-30", 5);
        dropped.emplace("1000-01-01", -5);

        const std::string text_before = test_support::read_bytes(file);
        fuzz::check(core::merge_into_usage_history(file, dropped).ok(), "the merge is written");
        const core::UsageDays after = core::read_usage_history(file);
        fuzz::check(after == expected, "each date once, the larger total, the 400 newest");
        if (expected == before) {
            fuzz::check_equal(test_support::read_bytes(file), text_before,
                              "a merge that changes nothing writes nothing");
        } else {
            fuzz::check_equal(test_support::read_bytes(file), core::usage_history_text(expected),
                              "the merged file is in the writer's form");
        }

        fuzz::write_bytes(file, core::usage_history_text(before));
        fuzz::check(core::read_usage_history(file) == before, "the days written read back the same");
    });
    return 0;
}
