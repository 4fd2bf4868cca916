/*
 * Tests UsageLedger, which counts the time the PC is in use toward the daily allowance and keeps a
 * total per date in a JSON usage file. The ledger holds an origin time. account_until books the
 * whole seconds from the origin to the tick onto the tick's date, but only when the desktop is in
 * use, no rule window is open and no countdown shows; in every case it moves the origin on to the
 * tick. write_off_until moves the origin forward without booking. Each booking uses the larger of
 * the file's total and the run's own total, rewrites the last week of dates and moves older dates
 * into the usage history beside the file. limit_reached and used_on judge on that same total.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/monitor/usage_ledger.h"
#include "core/records/usage_history.h"
#include "support/core/temp_folder.h"

namespace {

using core::LocalDateTime;
using core::make_local_date_time;

// Monday 2026-12-14; the ledger's hooks as plain switches.
class UsageLedgerTest : public testing::Test {
  protected:
    // day defaults to 14, a Monday; 13 is the Sunday before and 15 the Tuesday after.
    static LocalDateTime at(int hour, int minute, double second = 0, unsigned day = 14) {
        return make_local_date_time(2026, 12, day, hour, minute, second);
    }

    core::UsageLedger ledger(LocalDateTime start) {
        // Every ledger reports its failures into lines.
        return core::UsageLedger(file(), start, [this](std::string_view line) { lines.emplace_back(line); });
    }
    // A tick at `now` as the switches describe it.
    core::TickSnapshot tick(LocalDateTime now) const {
        // The switches map onto the snapshot: rule_window gives an open rule, and desktop_in_use
        // false gives a locked desktop.
        return {.now = now,
                .settings = settings,
                .calendar = holidays,
                .open_rule = rule_window ? std::optional(core::RuleContext{}) : std::nullopt,
                .desktop = desktop_in_use ? core::DesktopState::unlocked : core::DesktopState::locked,
                .countdown_active = countdown};
    }

    // The usage file lives in the temp folder under the name the monitor uses.
    std::filesystem::path file() const { return folder / "Mirevane_available_time_usage.json"; }
    // A result of -1 means the date is not in the file.
    std::int64_t stored(const std::string& date) const {
        const auto dates = core::read_usage_dates(file());
        return dates.contains(date) ? dates[date].get<std::int64_t>() : -1;
    }

    test_support::TempFolder folder;
    core::MonitorSettings settings;
    core::HolidayCalendar holidays;
    bool rule_window = false;
    bool countdown = false;
    bool desktop_in_use = true;
    std::vector<std::string> lines;
};

// A gap longer than 60 seconds books nothing, while exactly 60 is booked. Fractions are cut, so
// 5.9 seconds books 5. From 23:59:58 to 00:00:03 all 5 seconds go to the new date rather than
// being split. A backward clock books nothing.
TEST_F(UsageLedgerTest, AStepBooksTheWholeSecondsSinceTheLastOnNowsDate) {
    const struct {
        const char* what;
        LocalDateTime origin;
        LocalDateTime now;
        const char* date;
        std::int64_t booked;  // -1: nothing written
    } cases[] = {
        {"61 seconds is a gap", at(12, 0), at(12, 1, 1), "2026-12-14", -1},
        {"exactly 60 seconds", at(12, 0), at(12, 1), "2026-12-14", 60},
        {"5.9 seconds: the fraction is dropped", at(12, 0), at(12, 0, 5.9), "2026-12-14", 5},
        {"across midnight: booked on the new date", at(23, 59, 58, 14), at(0, 0, 3, 15), "2026-12-15", 5},
        {"the clock went back", at(12, 0, 10), at(12, 0), "2026-12-14", -1},
    };
    for (const auto& c : cases) {
        // Each case starts with no file, so a -1 shows that nothing was written.
        std::filesystem::remove(file());
        auto usage = ledger(c.origin);
        usage.account_until(tick(c.now));
        EXPECT_EQ(stored(c.date), c.booked) << c.what;
        // Whatever was booked, the origin ends at now.
        EXPECT_EQ(usage.origin(), c.now) << c.what << ": the origin moves on every step";
    }
}

TEST_F(UsageLedgerTest, AWriteOffNeverMovesTheOriginBack) {
    // A time skip writes off up to now; an override found ended in the same tick writes off up to its
    // earlier end: the time in between stays written off.
    auto usage = ledger(at(12, 0));
    usage.write_off_until(at(13, 0));
    // An earlier write-off end is ignored, so the origin stays at 13:00.
    usage.write_off_until(at(12, 30));
    EXPECT_EQ(usage.origin(), at(13, 0));
    usage.account_until(tick(at(13, 0, 5)));
    // Only the 5 seconds after 13:00 are booked.
    EXPECT_EQ(stored("2026-12-14"), 5);
}

// In each case nothing is booked and the file is never created, yet the origin still moves on.
TEST_F(UsageLedgerTest, NothingIsCountedWhileThePcCannotBeInUseOrARuleWindowIsOpen) {
    const struct {
        const char* what;
        bool rule_window, countdown, desktop_in_use;
    } cases[] = {
        {"inside a rule window", true, false, true},
        {"a countdown on screen", false, true, true},
        {"locked or unknown desktop", false, false, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file());
        rule_window = c.rule_window;
        countdown = c.countdown;
        desktop_in_use = c.desktop_in_use;
        auto usage = ledger(at(12, 0));
        usage.account_until(tick(at(12, 0, 5)));
        EXPECT_FALSE(std::filesystem::exists(file())) << c.what;
        EXPECT_EQ(usage.origin(), at(12, 0, 5)) << c.what;
    }
}

// The first tick books 5 of 5.9 seconds. The origin moves to 12:00:05.9, so the second tick also
// books 5 of 5.9, for 10 rather than 11. The unreadable "x" counts as 0. 12-07, seven days back,
// is kept, while 12-06 is dropped. The extra key disappears, and the output is two-space indented
// with version before dates.
TEST_F(UsageLedgerTest, NoFractionIsCarriedAndTheFileKeepsItsFormAndTheLastWeek) {
    folder.write(
        "Mirevane_available_time_usage.json",
        R"({"version": 1, "extra": true, "dates": {"2026-12-06": 50, "2026-12-07": 70, "2026-12-14": "x"}})");
    auto usage = ledger(at(12, 0));
    usage.account_until(tick(at(12, 0, 5.9)));
    usage.account_until(tick(at(12, 0, 11.8)));
    EXPECT_EQ(test_support::read_bytes(file()),
              "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-07\": 70,\n    \"2026-12-14\": 10\n  }\n}")
        << "8 days back is dropped, 7 kept; an unreadable total counts as 0; only version and dates remain";
}

// The file's -100 is below the 60-second limit, so the limit is not reached, but booking 30
// seconds stores 30 rather than -70.
TEST_F(UsageLedgerTest, ANegativeTotalRestartsFromZeroButCountsAsNegativeForTheLimit) {
    settings.available_time_enabled = true;
    settings.allowance.fill(std::chrono::minutes(1));
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-14": -100}})");
    auto usage = ledger(at(12, 0));
    EXPECT_FALSE(usage.limit_reached(tick(at(12, 0))));
    usage.account_until(tick(at(12, 0, 30)));
    EXPECT_EQ(stored("2026-12-14"), 30);
}

TEST_F(UsageLedgerTest, ATotalAtTheTopOfTheRangeStaysThereAndKeepsTheLimitReached) {
    // Totals that read as the largest number: a booking on top of them must not wrap round to a negative
    // total, which would lift the limit.
    settings.available_time_enabled = true;
    // The largest int64, a value four below it that 5 more seconds would pass, a quoted digit
    // string, the largest uint64 and 1e19 all end up stored as the int64 maximum.
    const char* const totals[] = {"9223372036854775807", "9223372036854775803", "\"99999999999999999999\"",
                                  "18446744073709551615", "1e19"};
    for (const char* total : totals) {
        folder.write("Mirevane_available_time_usage.json",
                     std::string(R"({"version": 1, "dates": {"2026-12-14": )") + total + "}}");
        auto usage = ledger(at(12, 0));
        usage.account_until(tick(at(12, 0, 5)));
        EXPECT_EQ(stored("2026-12-14"), std::numeric_limits<std::int64_t>::max()) << total;
        EXPECT_TRUE(usage.limit_reached(tick(at(12, 0, 5)))) << total;
    }
}

// The limit is reached when the total equals the allowance: on Monday 2 minutes is 120 seconds, so
// 119 falls short and 120 reaches it.
TEST_F(UsageLedgerTest, TheLimitIsReachedAtTheDaysAllowanceOutsideRuleWindowsWithTheSwitchOn) {
    settings.available_time_enabled = true;
    settings.allowance = core::allowance_of({180, 2, 60, 60, 60, 60, 60, 5});  // sun, mon, ..., hol
    const struct {
        const char* what;
        std::int64_t used;
        bool enabled;
        bool rule_window;
        bool holiday;
        bool reached;
    } cases[] = {
        {"one second short", 119, true, false, false, false},
        {"exactly the allowance", 120, true, false, false, true},
        {"switched off", 9999, false, false, false, false},
        {"inside a rule window", 9999, true, true, false, false},
        {"a holiday uses its own value", 299, true, false, true, false},
        {"a holiday's allowance spent", 300, true, false, true, true},
    };
    for (const auto& c : cases) {
        folder.write("Mirevane_available_time_usage.json",
                     R"({"version": 1, "dates": {"2026-12-14": )" + std::to_string(c.used) + "}}");
        settings.available_time_enabled = c.enabled;
        rule_window = c.rule_window;
        // Listing 12-14 makes this Monday a holiday, so its 5 minutes (300 seconds) applies
        // instead.
        holidays = c.holiday ? core::HolidayCalendar({"2026-12-14"}) : core::HolidayCalendar();
        // Each case builds a fresh ledger that reads the file just written.
        EXPECT_EQ(ledger(at(12, 0)).limit_reached(tick(at(12, 0))), c.reached) << c.what;
    }
}

TEST_F(UsageLedgerTest, AHolidayOnASundayTakesTheHolidayAllowance) {
    settings.allowance = core::allowance_of({180, 60, 60, 60, 60, 60, 60, 30});
    holidays = core::HolidayCalendar({"2026-12-13"});
    using std::chrono::minutes;
    // 12-13 is a Sunday and a holiday, and the holiday value of 30 wins over Sunday's 180; the
    // next Sunday, 12-20, is no holiday and gets 180.
    EXPECT_EQ(core::allowance_on(settings, core::date_of(at(12, 0, 0, 13)), holidays), minutes(30));
    EXPECT_EQ(core::allowance_on(settings, core::date_of(at(12, 0, 0, 20)), holidays), minutes(180));
}

TEST_F(UsageLedgerTest, AFailedWriteIsReportedAndTheIntervalLost) {
    // The parent of usage.json is a plain file, so the write cannot succeed.
    const auto blocked = folder.write("plain", "x") / "usage.json";
    core::UsageLedger usage(blocked, at(12, 0), [this](std::string_view line) { lines.emplace_back(line); });
    usage.account_until(tick(at(12, 0, 5)));
    ASSERT_EQ(lines.size(), 1u);
    // The failure is reported once, with this prefix.
    EXPECT_TRUE(lines[0].starts_with("Failed to save available-time usage state: ")) << lines[0];
}

TEST_F(UsageLedgerTest, AFileThatCannotBeWrittenStillReachesTheLimitAtTheAllowance) {
    // Every write fails; the totals booked in this run still count, so a minute's allowance is spent after
    // twelve ticks of 5 seconds, not never.
    settings.available_time_enabled = true;
    settings.allowance.fill(std::chrono::minutes(1));
    // A directory stands at the usage file's path, so every write fails.
    std::filesystem::create_directories(file() / "inside");
    auto usage = ledger(at(12, 0));
    // Twelve ticks of 5 seconds make 60 seconds, exactly the allowance, so the limit is reached at
    // step 12 and not before.
    for (int step = 1; step <= 12; ++step) {
        usage.account_until(tick(at(12, 0, 5.0 * step)));
        EXPECT_EQ(usage.limit_reached(tick(at(12, 0, 5.0 * step))), step == 12) << "tick " << step;
    }
    EXPECT_EQ(lines.size(), 12u) << "every failed write is still reported";
    // The ledger leaves the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(UsageLedgerTest, AFileEditedToASmallerTotalWhileRunningGivesNoTimeBack) {
    settings.available_time_enabled = true;
    settings.allowance.fill(std::chrono::minutes(1));
    const struct {
        const char* what;
        const char* replacement;
    } cases[] = {
        {"a smaller total", R"({"version": 1, "dates": {"2026-12-14": 0}})"},
        {"a negative total", R"({"version": 1, "dates": {"2026-12-14": -100000}})"},
        {"today's date removed", R"({"version": 1, "dates": {}})"},
        {"not a usage file", "garbage"},
    };
    // The file starts at 30 and two ticks raise the run's total to 40. Each replacement shrinks or
    // spoils the file, but the limit and the next write use the run's total, giving 45, 50, 55 and
    // then 60 at 12:00:30.
    for (const auto& c : cases) {
        folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-14": 30}})");
        auto usage = ledger(at(12, 0));
        usage.account_until(tick(at(12, 0, 5)));
        usage.account_until(tick(at(12, 0, 10)));
        folder.write("Mirevane_available_time_usage.json", c.replacement);
        EXPECT_FALSE(usage.limit_reached(tick(at(12, 0, 10)))) << c.what << ": 40 of 60 seconds";
        usage.account_until(tick(at(12, 0, 15)));
        EXPECT_EQ(stored("2026-12-14"), 45) << c.what << ": the next write books on the run's total";
        folder.write("Mirevane_available_time_usage.json", c.replacement);
        usage.account_until(tick(at(12, 0, 20)));
        EXPECT_FALSE(usage.limit_reached(tick(at(12, 0, 20)))) << c.what << ": 50 of 60 seconds";
        folder.write("Mirevane_available_time_usage.json", c.replacement);
        usage.account_until(tick(at(12, 0, 25)));
        EXPECT_FALSE(usage.limit_reached(tick(at(12, 0, 25)))) << c.what << ": 55 of 60 seconds";
        usage.account_until(tick(at(12, 0, 30)));
        folder.write("Mirevane_available_time_usage.json", c.replacement);
        EXPECT_TRUE(usage.limit_reached(tick(at(12, 0, 30)))) << c.what << ": the minute is spent";
        // The run's total belongs to 12-14; the next date starts from nothing.
        EXPECT_FALSE(usage.limit_reached(tick(at(0, 0, 5, 15)))) << c.what << ": the next date starts afresh";
    }
}

TEST_F(UsageLedgerTest, ALargerTotalInTheFileStillCounts) {
    // The run's own total is a floor, not a replacement: a larger total in the file (a second monitor's,
    // or one written before a restart of the clock) is booked on.
    settings.available_time_enabled = true;
    settings.allowance.fill(std::chrono::minutes(1));
    auto usage = ledger(at(12, 0));
    usage.account_until(tick(at(12, 0, 5)));
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-14": 50}})");
    // The run holds 5 and the file 50; the larger, 50, is still below 60.
    EXPECT_FALSE(usage.limit_reached(tick(at(12, 0, 5))));
    usage.account_until(tick(at(12, 0, 10)));
    // The booking goes on top of the file's larger total: 50 plus 5.
    EXPECT_EQ(stored("2026-12-14"), 55);
    usage.account_until(tick(at(12, 0, 15)));
    // 55 plus 5 reaches the 60-second allowance.
    EXPECT_TRUE(usage.limit_reached(tick(at(12, 0, 15))));
}

// What the notices take as today's use: the same known total the limit is judged on, never below zero.
TEST_F(UsageLedgerTest, TheUseKnownForADateIsTheLargerOfTheFileAndTheRunAndNeverNegative) {
    // used_on is the larger of the file's and the run's totals for the date, never below zero.
    folder.write("Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-13": -100, "2026-12-14": 600}})");
    auto usage = ledger(at(12, 0));
    EXPECT_EQ(usage.used_on(core::date_of(at(12, 0))), std::chrono::seconds(600)) << "the file's reading";
    EXPECT_EQ(usage.used_on(core::date_of(at(12, 0, 0, 13))), std::chrono::seconds(0)) << "a negative total";
    EXPECT_EQ(usage.used_on(core::date_of(at(12, 0, 0, 15))), std::chrono::seconds(0)) << "a date not there";
    usage.account_until(tick(at(12, 0, 30)));
    EXPECT_EQ(usage.used_on(core::date_of(at(12, 0))), std::chrono::seconds(630)) << "the seconds booked";
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-14": 0}})");
    usage.account_until(tick(at(12, 0, 35)));
    // The file dropped to 0, but the run's 630 plus 5 stands.
    EXPECT_EQ(usage.used_on(core::date_of(at(12, 0))), std::chrono::seconds(635)) << "no time given back";
}

TEST_F(UsageLedgerTest, DatesPastTheWeekKeptMoveIntoTheUsageHistoryBesideTheFile) {
    const auto history = folder / core::USAGE_HISTORY_FILE;
    folder.write(core::USAGE_HISTORY_FILE, R"({"version": 1, "days": {"2026-12-05": 10, "2026-12-06": 30}})");
    // Booking on 12-14 keeps seven days back, so 12-04 and 12-06 leave the usage file.
    folder.write("Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-04": "x", "2026-12-06": 50, "2026-12-07": 70}})");
    auto usage = ledger(at(12, 0));
    usage.account_until(tick(at(12, 0, 5)));
    // 12-06 moves with the larger of its two totals, 50 over the history's 30. 12-05, which exists
    // only in the history, stays, and the unreadable 12-04 is dropped without being moved.
    EXPECT_EQ(core::read_usage_history(history), (core::UsageDays{{"2026-12-05", 10}, {"2026-12-06", 50}}))
        << "the dropped date's larger total; a total that cannot be read is not moved";
    EXPECT_EQ(test_support::read_bytes(file()),
              "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-07\": 70,\n    \"2026-12-14\": 5\n  }\n}")
        << "the usage file's form is unchanged";
    EXPECT_TRUE(lines.empty());

    // A date booked in this run moves with the run's total, even when the file was edited to a smaller one.
    std::filesystem::remove(history);
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {}})");
    // The run books 30 seconds on 12-07. The file is then edited down to 5, and a write-off jumps
    // to 12-15 noon without booking the gap.
    auto run = ledger(at(23, 59, 0, 7));
    run.account_until(tick(at(23, 59, 30, 7)));
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-07": 5}})");
    run.write_off_until(at(12, 0, 0, 15));
    run.account_until(tick(at(12, 0, 5, 15)));
    // Booking on 12-15 drops 12-07, eight days back, and the history receives the run's 30 rather
    // than the file's 5.
    EXPECT_EQ(core::read_usage_history(history), (core::UsageDays{{"2026-12-07", 30}}));
    EXPECT_EQ(stored("2026-12-07"), -1);
    EXPECT_EQ(stored("2026-12-15"), 5);
}

TEST_F(UsageLedgerTest, AHistoryThatCannotBeWrittenIsReportedAndTheUsageFileStillWritten) {
    // A directory stands at the history's path, so writing the history fails.
    std::filesystem::create_directories(folder / core::USAGE_HISTORY_FILE / "inside");
    folder.write("Mirevane_available_time_usage.json", R"({"version": 1, "dates": {"2026-12-06": 50}})");
    auto usage = ledger(at(12, 0));
    usage.account_until(tick(at(12, 0, 5)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Failed to save usage history: ")) << lines[0];
    // The line carries a reason after the prefix.
    EXPECT_GT(lines[0].size(), std::string("Failed to save usage history: ").size()) << "with the reason";
    EXPECT_EQ(stored("2026-12-06"), -1);
    // The usage file is written as usual: 12-06 leaves it and today's 5 seconds are booked.
    EXPECT_EQ(stored("2026-12-14"), 5);
}

}  // namespace
