/*
 * Tests the usage history file, a versioned JSON map from date text to seconds of use. It covers
 * the written form with dates in ascending order and invalid members left out, and reading that
 * keeps valid members but returns nothing for a foreign or broken document. It also covers merging
 * that keeps the larger total per date, the USAGE_HISTORY_MAX_DAYS cap on the newest dates, and
 * failed writes. Each test uses a fresh temporary folder from the fixture.
 */
#include "core/records/usage_history.h"

#include <gtest/gtest.h>

#include <string>

#include "core/time/local_time.h"
#include "support/core/temp_folder.h"

namespace {

using core::UsageDays;

// The dates from `first` on, one a day, each with `seconds`.
UsageDays days_from(core::LocalDate first, int count, std::int64_t seconds) {
    UsageDays days;
    for (int i = 0; i < count; ++i) {
        // Keys come from format_date on a day count, so consecutive days cross month and year ends
        // in the file's own date form.
        days[core::format_date(std::chrono::sys_days(first) + std::chrono::days(i))] = seconds;
    }
    return days;
}

// The search resumes one character past each match, so overlapping matches are counted too. It is
// used to prove a date key appears only once.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class UsageHistoryTest : public testing::Test {
  protected:
    std::filesystem::path file() const { return folder / core::USAGE_HISTORY_FILE; }

    test_support::TempFolder folder;
};

TEST_F(UsageHistoryTest, IsWrittenWithItsDatesAscendingInTheUsageFilesForm) {
    // Dates are written in ascending order whatever order the map is given in, and a zero total is
    // still written.
    EXPECT_EQ(core::usage_history_text({{"2026-12-02", 60}, {"2026-11-30", 5400}, {"2026-12-01", 0}}),
              "{\n  \"version\": 1,\n  \"days\": {\n    \"2026-11-30\": 5400,\n    \"2026-12-01\": 0,\n"
              "    \"2026-12-02\": 60\n  }\n}");
    EXPECT_EQ(core::usage_history_text({}), "{\n  \"version\": 1,\n  \"days\": {}\n}");
    // An impossible day, a non-date key and a negative total are all left out, leaving an empty
    // days object.
    EXPECT_EQ(core::usage_history_text({{"2026-12-32", 1}, {"x", 1}, {"2026-12-01", -1}}),
              "{\n  \"version\": 1,\n  \"days\": {}\n}")
        << "what is no date or no total is never written";
}

TEST_F(UsageHistoryTest, ReadsWhatIsValidAndNothingOfAForeignOrBrokenDocument) {
    // Members are dropped one at a time: a one-digit month, Feb 30, a time suffix, a negative,
    // fractional, text or null total, or a number past the signed 64-bit range. The signed 64-bit
    // maximum itself is kept. Whole-document faults give an empty map: a version other than the
    // number 1, days not an object, a non-object top level, truncation, invalid UTF-8, 100 nested
    // arrays, or over 70 KiB of text.
    const struct {
        const char* what;
        std::string text;
        UsageDays expected;
    } cases[] = {
        {"as written",
         R"({"version": 1, "days": {"2026-12-01": 5400, "2026-11-30": 0}})",
         {{"2026-11-30", 0}, {"2026-12-01", 5400}}},
        {"members that are no date or no total of 0 or more are dropped",
         R"({"version": 1, "days": {"2026-12-01": 60, "2026-2-01": 1, "2026-02-30": 1, "2026-12-01T00:00": 1,
             "x": 1, "2026-12-02": -1, "2026-12-03": 1.5, "2026-12-04": "60", "2026-12-05": null,
             "2026-12-06": 18446744073709551615, "2026-12-07": 9223372036854775807}})",
         {{"2026-12-01", 60}, {"2026-12-07", 9223372036854775807}}},
        {"another version", R"({"version": 2, "days": {"2026-12-01": 60}})", {}},
        {"a version as text", R"({"version": "1", "days": {"2026-12-01": 60}})", {}},
        {"no version", R"({"days": {"2026-12-01": 60}})", {}},
        {"days no object", R"({"version": 1, "days": [["2026-12-01", 60]]})", {}},
        {"no object", R"([1])", {}},
        {"no JSON", "{\"version\": 1, \"days\": {\"2026-12-01\": 6", {}},
        {"invalid UTF-8", "{\"version\": 1, \"days\": {\"2026-12-01\": 60}, \"x\": \"\xff\"}", {}},
        {"nested too deep",
         R"({"version": 1, "days": {}, "x": )" + std::string(100, '[') + std::string(100, ']') + "}",
         {}},
        {"too large",
         R"({"version": 1, "days": {"2026-12-01": 60}, "x": ")" + std::string(70 * 1024, 'x') + "\"}",
         {}},
    };
    for (const auto& c : cases) {
        folder.write(core::USAGE_HISTORY_FILE, c.text);
        EXPECT_EQ(core::read_usage_history(file()), c.expected) << c.what;
    }
    // A missing file and a folder at the file's path both read as empty rather than failing.
    std::filesystem::remove(file());
    EXPECT_TRUE(core::read_usage_history(file()).empty()) << "a missing file";
    std::filesystem::create_directory(file());
    EXPECT_TRUE(core::read_usage_history(file()).empty()) << "a folder in its place";
}

TEST_F(UsageHistoryTest, EachDateIsWrittenOnceAndKeepsTheLargerTotal) {
    // Across the three merges, 2026-12-01 stays at 100 after 40 and 90 arrive, and 2026-12-02
    // rises from 50 to 70. Each date keeps the larger total.
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"2026-12-01", 100}, {"2026-12-02", 50}}));
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"2026-12-01", 40}, {"2026-12-02", 70}}));
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"2026-12-01", 90}, {"2026-11-30", 5}}));
    EXPECT_EQ(core::read_usage_history(file()),
              (UsageDays{{"2026-11-30", 5}, {"2026-12-01", 100}, {"2026-12-02", 70}}));
    const std::string text = test_support::read_bytes(file());
    // The file's bytes equal a fresh rendering of what it reads as, so a merge writes the same
    // canonical form.
    EXPECT_EQ(text, core::usage_history_text(core::read_usage_history(file())));
    EXPECT_EQ(occurrences(text, "\"2026-12-01\""), 1u);
    EXPECT_EQ(occurrences(text, "\"2026-12-02\""), 1u);
}

TEST_F(UsageHistoryTest, KeepsThe400NewestDates) {
    // Counting 400 days from 2025-11-01 fills the cap exactly.
    const core::LocalDate first = core::date_of(core::make_local_date_time(2025, 11, 1));
    const UsageDays full = days_from(first, 400, 60);
    ASSERT_TRUE(core::merge_into_usage_history(file(), full));
    ASSERT_EQ(core::read_usage_history(file()), full);

    // One date older than all of them changes nothing: the file is not even written.
    const auto written = std::filesystem::last_write_time(file());
    // The write time is moved an hour back, so an unchanged time after the merge proves no write
    // happened. A date older than all 400 would be dropped at once, so there is nothing to change.
    std::filesystem::last_write_time(file(), written - std::chrono::hours(1));
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"2025-10-31", 60}}));
    EXPECT_EQ(core::read_usage_history(file()), full);
    EXPECT_EQ(std::filesystem::last_write_time(file()), written - std::chrono::hours(1));

    // Two newer dates push the two oldest out.
    const UsageDays newer = days_from(std::chrono::sys_days(first) + std::chrono::days(400), 2, 30);
    ASSERT_TRUE(core::merge_into_usage_history(file(), newer));
    const UsageDays after = core::read_usage_history(file());
    EXPECT_EQ(after.size(), core::USAGE_HISTORY_MAX_DAYS);
    EXPECT_EQ(after.begin()->first, "2025-11-03");
    EXPECT_EQ(after.rbegin()->first, newer.rbegin()->first);
    EXPECT_EQ(after.rbegin()->second, 30);

    // A reader keeps the newest 400 of a longer file too.
    std::string longer = "{\"version\": 1, \"days\": {";
    // 450 days from 2025-11-01 each with 1 second. The first member gets no leading comma, which
    // is detected by the text still ending in the opening brace.
    for (const auto& [date, seconds] : days_from(first, 450, 1)) {
        longer += (longer.back() == '{' ? "\"" : ", \"") + date + "\": " + std::to_string(seconds);
    }
    folder.write(core::USAGE_HISTORY_FILE, longer + "}}");
    const UsageDays read = core::read_usage_history(file());
    EXPECT_EQ(read.size(), core::USAGE_HISTORY_MAX_DAYS);
    // Keeping the newest 400 of 450 makes the first kept date 50 days after 2025-11-01: Dec 1 is
    // day 30, so day 50 is Dec 21.
    EXPECT_EQ(read.begin()->first, "2025-12-21") << "the 50 oldest of 450 dropped";
}

TEST_F(UsageHistoryTest, OnlyValidDatesAreMergedAndABrokenFileIsReplaced) {
    folder.write(core::USAGE_HISTORY_FILE, "not json");
    // None of the given members is valid, so the file that is not JSON is left untouched.
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"x", 5}, {"2026-12-01", -5}}));
    EXPECT_EQ(test_support::read_bytes(file()), "not json") << "nothing valid to add: nothing written";
    // Once one member is valid, the broken file is replaced by a file holding only that member,
    // not merged with it.
    ASSERT_TRUE(core::merge_into_usage_history(file(), {{"x", 5}, {"2026-12-01", 5}}));
    EXPECT_EQ(test_support::read_bytes(file()), core::usage_history_text({{"2026-12-01", 5}}));
}

TEST_F(UsageHistoryTest, AFailedWriteFailsWithTheSystemsReasonAndLeavesNothingBehind) {
    // The target's parent is a plain file, so no file can be made inside it. The merge fails with
    // the system's text, and the plain file keeps its content.
    const auto blocked = folder.write("plain", "x") / core::USAGE_HISTORY_FILE;
    const auto merged = core::merge_into_usage_history(blocked, {{"2026-12-01", 5}});
    ASSERT_FALSE(merged);
    EXPECT_FALSE(merged.error().text.empty());
    EXPECT_EQ(test_support::read_bytes(folder / "plain"), "x");
}

}  // namespace
