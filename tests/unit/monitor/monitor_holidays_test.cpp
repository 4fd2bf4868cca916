/*
 * Tests how the monitor turns a holiday CSV into a HolidayCalendar. MonitorHolidayFile takes the
 * file's path as a UTF-8 string, fills the calendar with ISO dates and prints errors through a
 * line callback. load reads once and reports success. reload is given the current setting each
 * time: it picks up changed bytes or a changed path, and it empties the calendar when the file is
 * gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/monitor/monitor_holidays.h"
#include "platform/paths.h"
#include "support/core/holiday_samples.h"
#include "support/core/temp_folder.h"

namespace {

using core::HolidayCalendar;
using Dates = std::vector<std::string>;

class MonitorHolidayFiles : public testing::Test {
  protected:
    // The monitor's reading of the file at `path`, with the lines it printed.
    bool monitor_load(const std::filesystem::path& path, HolidayCalendar& calendar) {
        // Every printed line is collected in lines, so tests can check that quiet cases print
        // nothing and that a failure prints exactly one line.
        core::MonitorHolidayFile file([this](std::string_view line) { lines.emplace_back(line); });
        // The path is converted because load takes the setting's string form, not a filesystem
        // path.
        return file.load(platform::path_to_utf8(path), calendar);
    }

    test_support::TempFolder folder;
    std::vector<std::string> lines;
};

TEST_F(MonitorHolidayFiles, TheMonitorReadsEveryDateItFindsWithoutAWord) {
    // The calendar starts with one date, so the test can see that a failed load clears it instead
    // of leaving stale dates.
    HolidayCalendar calendar(Dates{"2000-01-01"});
    EXPECT_FALSE(monitor_load(folder / "missing.csv", calendar));
    EXPECT_TRUE(calendar.empty()) << "a failed load leaves no holiday behind";

    // The names' bytes are no UTF-8 and are dropped; the dates remain.
    ASSERT_TRUE(monitor_load(folder.write("sjis.csv", test_support::SHIFT_JIS_HOLIDAY_FILE), calendar));
    // Dates come out in YYYY-MM-DD form, in order, and each load replaces what the calendar held
    // before.
    EXPECT_EQ(calendar.dates(), (Dates{"2026-01-01", "2026-01-12"}));

    // A file written with a byte-order mark, as both programs' downloads write it.
    ASSERT_TRUE(monitor_load(folder.write("mark.csv",
                                          "\xEF\xBB\xBF"
                                          "2026/1/1,元日\r\n"),
                             calendar));
    // The byte-order mark is skipped, and the slash date with an unpadded month and day becomes
    // 2026-01-01.
    EXPECT_EQ(calendar.dates(), Dates{"2026-01-01"});

    // A file holding only its header line loads successfully but adds no dates.
    EXPECT_TRUE(
        monitor_load(folder.write("header.csv", "国民の祝日・休日月日,国民の祝日・休日名称\r\n"), calendar));
    EXPECT_TRUE(calendar.empty());
    // None of the loads above printed anything, not even the one of the missing file.
    EXPECT_TRUE(lines.empty());

    // A directory with a .csv name exists but cannot be read as a file; this is the case that
    // prints an error.
    std::filesystem::create_directories(folder / "a-folder.csv");
    EXPECT_FALSE(monitor_load(folder / "a-folder.csv", calendar));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Error loading holiday file: ")) << lines[0];
}

TEST_F(MonitorHolidayFiles, TheMonitorSeesAChangedFileAndAChangedSettingAtTheNextReload) {
    const auto first = folder.write("first.csv", "2026/1/1\n");
    folder.write("second.csv", "2026/2/11\n");
    std::string setting = platform::path_to_utf8(first);
    // No callback is given, so reload is expected to work without one.
    core::MonitorHolidayFile file(nullptr);
    HolidayCalendar calendar;

    file.reload(setting, calendar);
    EXPECT_EQ(calendar.dates(), Dates{"2026-01-01"});
    file.reload(setting, calendar);
    // Reloading unchanged content yields the same calendar.
    EXPECT_EQ(calendar.dates(), Dates{"2026-01-01"}) << "unchanged bytes, the same dates";

    // The same path is rewritten with a second date; reload must notice this although the setting
    // string is unchanged.
    folder.write("first.csv", "2026/1/1\n2026/1/12\n");
    file.reload(setting, calendar);
    EXPECT_EQ(calendar.dates(), (Dates{"2026-01-01", "2026-01-12"}));

    setting = platform::path_to_utf8(folder / "second.csv");
    // Pointing the setting at another file replaces the dates entirely.
    file.reload(setting, calendar);
    EXPECT_EQ(calendar.dates(), Dates{"2026-02-11"});

    std::filesystem::remove(folder / "second.csv");
    // Once the file is removed, reload leaves the calendar empty rather than keeping the last
    // dates.
    file.reload(setting, calendar);
    EXPECT_TRUE(calendar.empty());
}

}  // namespace
