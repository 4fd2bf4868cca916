/*
 * Tests the holiday CSV handling: reading a date field in slash or dash form, and taking the first
 * field of each row into a list and a calendar. It also tests summarising a parse with its count
 * and year span, decoding bytes as UTF-8 or Japanese code pages, and checking for a holiday within
 * a number of days. read_settings_holiday_file is shown decoding and parsing a file in one step
 * and insisting on at least one date. The download file writing and the user-facing messages are
 * covered last.
 */
#include <gtest/gtest.h>

#include "core/schedule/holiday_file.h"
#include "core/schedule/holiday_messages.h"
#include "platform/paths.h"
#include "support/core/holiday_samples.h"
#include "support/core/temp_folder.h"

namespace {

using core::HolidayCalendar;
using Dates = std::vector<std::string>;

// Month and day may have one or two digits, but the year must have four. Blanks around the field,
// an ideographic space included, are trimmed. The date must exist: 2028 is a leap year and 2026 is
// not. The header text and anything after the date give no date.
TEST(HolidayDate, ReadsBothFormsOfARealDateAndNothingElse) {
    const struct {
        const char* field;
        const char* expected;  // nullptr: no date
    } cases[] = {
        {"2026/5/7", "2026-05-07"},
        {"2026-05-07", "2026-05-07"},
        {"2026/05/07", "2026-05-07"},
        {"2026-5-7", "2026-05-07"},
        {"  2026/5/7\t", "2026-05-07"},
        {"\xE3\x80\x80"
         "2026/5/7",
         "2026-05-07"},  // an ideographic space before the date
        {"2028/2/29", "2028-02-29"},
        {"26/5/7", nullptr},
        {"2026.5.7", nullptr},
        {"2026/2/30", nullptr},
        {"2026/2/29", nullptr},
        {"2026/13/1", nullptr},
        {"2026/0/1", nullptr},
        {"2026/5/007", nullptr},
        {"2026/5/7 x", nullptr},
        {"2026/5-7", nullptr},
        {"20260/5/7", nullptr},
        {"", nullptr},
        {"国民の祝日・休日月日", nullptr},
    };
    for (const auto& c : cases) {
        const auto date = core::parse_holiday_date(c.field);
        if (c.expected == nullptr) {
            EXPECT_FALSE(date.has_value()) << c.field;
        } else {
            EXPECT_EQ(date.value_or("none"), c.expected) << c.field;
        }
    }
}

// Rows end at CRLF, LF or a lone CR, and blank rows are skipped. Quotes are honoured, so a line
// break inside a quoted field starts no row. Duplicates and file order are kept.
TEST(HolidayRows, TakeTheFirstFieldOfEveryRowInFileOrder) {
    const struct {
        const char* name;
        std::string text;
        Dates expected;
    } cases[] = {
        {"header, then dates",
         "国民の祝日・休日月日,国民の祝日・休日名称\r\n2026/1/1,元日\r\n2026/1/12,成人の日\r\n",
         {"2026-01-01", "2026-01-12"}},
        {"a date twice is held twice", "2026/5/7,a\n2026-05-07,b\n", {"2026-05-07", "2026-05-07"}},
        {"file order, not sorted", "2026/5/7\n2025/1/1\n", {"2026-05-07", "2025-01-01"}},
        {"blank rows and a last row without a line end",
         "\n\n2026/5/7,a\r\n\r\n2026/5/8",
         {"2026-05-07", "2026-05-08"}},
        {"old Mac line ends", "2026/5/7,a\r2026/5/8,b\r", {"2026-05-07", "2026-05-08"}},
        {"a quoted date", "\"2026/5/7\",\"a, b\"\n", {"2026-05-07"}},
        {"a line break inside a quoted name is no row",
         "2026/5/7,\"a\n2026/5/8\"\n2026/5/9,c\n",
         {"2026-05-07", "2026-05-09"}},
        {"only a header", "国民の祝日・休日月日,国民の祝日・休日名称\r\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::read_holiday_dates(c.text), c.expected) << c.name;
        const core::HolidayCalendar calendar = core::read_holiday_calendar(c.text);
        // The calendar must hold the same texts in the same order, and contain each date at
        // midnight.
        EXPECT_EQ(calendar.dates(), c.expected) << c.name << ": the monitor's calendar holds the same texts";
        for (const auto& text : c.expected) {
            const auto midnight = core::parse_local_date_time(text + "T00:00:00");
            ASSERT_TRUE(midnight.has_value()) << text;
            EXPECT_TRUE(calendar.contains(core::date_of(*midnight))) << c.name << ": " << text;
        }
        // 2026-05-10 appears in no case, so no calendar may contain it.
        EXPECT_FALSE(calendar.contains(core::date_of(core::make_local_date_time(2026, 5, 10)))) << c.name;
    }
}

TEST(HolidayParse, CountsEveryDateAndSpansTheYears) {
    // Duplicates are counted, so four rows give four dates. The year span runs from the smallest
    // year, 2024, to the largest, 2026, not from the first row to the last.
    const auto parse = core::parse_holiday_csv_text("2026/5/7\n2024/1/1\n2026/5/7\n2025/3/20\n");
    ASSERT_TRUE(parse);
    EXPECT_EQ(parse.value().dates.size(), 4u);
    EXPECT_EQ(parse.value().first_year, 2024);
    EXPECT_EQ(parse.value().last_year, 2026);

    const auto header_only = core::parse_holiday_csv_text("国民の祝日・休日月日,国民の祝日・休日名称\r\n");
    // A header alone yields no date, so the parse fails with the message checked below.
    ASSERT_FALSE(header_only);
    EXPECT_EQ(header_only.error().message, "有効な祝日データが見つかりませんでした。");
}

TEST(HolidayDecoding, TriesUtf8ThenTheJapaneseCodePages) {
    const auto with_mark = core::decode_holiday_csv_bytes(
        "\xEF\xBB\xBF"
        "2026/1/1,元日\r\n");
    ASSERT_TRUE(with_mark);
    // The leading byte-order mark is removed and the rest is kept byte for byte, line ends
    // included.
    EXPECT_EQ(with_mark.value(), "2026/1/1,元日\r\n") << "the byte-order mark is removed";

    const auto shift_jis = core::decode_holiday_csv_bytes(test_support::SHIFT_JIS_HOLIDAY_FILE);
    ASSERT_TRUE(shift_jis) << shift_jis.error().message;
    EXPECT_NE(shift_jis.value().find("2026/1/1,元日\r\n"), std::string::npos) << shift_jis.value();

    // A lead byte at the very end is cut short in every encoding.
    const auto broken = core::decode_holiday_csv_bytes("2026/1/1,\x8C");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("unsupported encoding: "), std::string::npos)
        << broken.error().message;
}

TEST(HolidayDecoding, TakesCodePage932BeforePlainShiftJis) {
    // "①" (0x87 0x40) is in code page 932 only; "～" (0x81 0x60) is U+FF5E there but U+301C in plain
    // Shift_JIS.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"2026/1/1,\x8C\xB3\x93\xFA\x87\x40\r\n", "2026/1/1,元日①\r\n"},
        {"2026/1/1,\x8C\xB3\x93\xFA\x81\x60\r\n", "2026/1/1,元日\xEF\xBD\x9E\r\n"},
        {"2026/1/1,\x8C\xB3\x93\xFA\x87\x40\x81\x60\r\n", "2026/1/1,元日①\xEF\xBD\x9E\r\n"},
    };
    // Every case decodes, and even the mixed third case comes out as a single code page 932
    // reading.
    for (const auto& c : cases) {
        const auto decoded = core::decode_holiday_csv_bytes(c.bytes);
        ASSERT_TRUE(decoded) << c.text << ": " << decoded.error().message;
        EXPECT_EQ(decoded.value(), c.text);
    }
}

// With 90 days the window runs from today through today plus 90, both ends included. 2027-03-16 is
// inside and 2027-03-17 is not. A past date never counts.
TEST(HolidayLookAhead, CountsTodayAndTheLastDayOnly) {
    const core::LocalDate today{std::chrono::year(2026), std::chrono::December, std::chrono::day(16)};
    const struct {
        const char* date;
        bool within;
    } cases[] = {
        {"2026-12-16", true},   // today
        {"2027-03-16", true},   // 90 days ahead
        {"2027-03-17", false},  // 91 days ahead
        {"2026-12-15", false},  // past
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::has_holiday_within_days(HolidayCalendar({c.date}), today, 90), c.within) << c.date;
    }
    // With 0 days only today counts, and an empty calendar is never within.
    EXPECT_TRUE(core::has_holiday_within_days(HolidayCalendar({"2026-12-16"}), today, 0));
    EXPECT_FALSE(core::has_holiday_within_days(HolidayCalendar({"2026-12-17"}), today, 0));
    EXPECT_FALSE(core::has_holiday_within_days(HolidayCalendar(), today, 90));
}

class HolidayFiles : public testing::Test {
  protected:
    // A short wrapper so each case reads as one call.
    core::SettingsHolidayRead settings_read(const std::filesystem::path& path) {
        return core::read_settings_holiday_file(path);
    }

    test_support::TempFolder folder;
};

TEST_F(HolidayFiles, TheSettingsProgramReadsWhatItCanDecodeAndInsistsOnADate) {
    using Status = core::SettingsHolidayRead::Status;
    // A missing path and an empty path both report missing rather than failed.
    EXPECT_EQ(settings_read(folder / "missing.csv").status, Status::missing);
    EXPECT_EQ(settings_read("").status, Status::missing);

    // A readable file with only a header fails with the same message as the text parse.
    const auto header_only =
        settings_read(folder.write("header.csv", "国民の祝日・休日月日,国民の祝日・休日名称\r\n"));
    EXPECT_EQ(header_only.status, Status::failed);
    EXPECT_EQ(header_only.error, "有効な祝日データが見つかりませんでした。");

    const auto with_mark = settings_read(folder.write("mark.csv",
                                                      "\xEF\xBB\xBF"
                                                      "2026/1/1,元日\r\n"));
    ASSERT_EQ(with_mark.status, Status::loaded);
    // The byte-order mark is stripped before rows are read, so the date on the first line is
    // found.
    EXPECT_EQ(with_mark.parse.dates, Dates{"2026-01-01"}) << "the first line's date counts";

    const auto shift_jis = settings_read(folder.write("sjis.csv", test_support::SHIFT_JIS_HOLIDAY_FILE));
    ASSERT_EQ(shift_jis.status, Status::loaded);
    EXPECT_EQ(shift_jis.parse.dates, (Dates{"2026-01-01", "2026-01-12"}));

    // A folder at the path fails instead of reporting missing.
    std::filesystem::create_directories(folder / "a-folder.csv");
    EXPECT_EQ(settings_read(folder / "a-folder.csv").status, Status::failed);
}

TEST_F(HolidayFiles, ADownloadIsWrittenWithAByteOrderMarkAndItsOwnLineBreaks) {
    const auto target = folder / "new" / "deeper" / "syukujitsu.csv";
    // The missing parent folders "new" and "deeper" are created before the write.
    ASSERT_TRUE(core::prepare_holiday_download_folder(target));
    ASSERT_TRUE(core::write_holiday_file(target, "a\r\n2026/1/1,元日\r\n2026/1/12\n"));
    // A byte-order mark is put in front, and the text's mixed CRLF and LF line ends are kept as
    // given.
    EXPECT_EQ(test_support::read_bytes(target),
              "\xEF\xBB\xBF"
              "a\r\n2026/1/1,元日\r\n2026/1/12\n");

    // A folder that cannot be made (a plain file stands where it would go).
    folder.write("plain", "x");
    EXPECT_FALSE(core::prepare_holiday_download_folder(folder / "plain" / "sub" / "syukujitsu.csv"));

    // An empty configured path falls back to the default. Otherwise the UTF-8 path text names the
    // target as given.
    EXPECT_EQ(core::holiday_download_target("", folder / "default.csv"), folder / "default.csv");
    EXPECT_EQ(core::holiday_download_target(platform::path_to_utf8(target), folder / "default.csv"), target);
}

TEST(HolidayMessages, ListEachFailedAddressWithItsErrorIndented) {
    const Dates entries = {"https://a/x.csv\n  Error transferring - server replied: Not Found",
                           "https://b/y.csv\n  Connection refused"};
    // Each entry is an address followed by its indented error. The settings message puts a heading
    // and an empty line before the entries and keeps one empty line between them.
    EXPECT_EQ(core::settings_download_failed_text(entries),
              "内閣府CSVのダウンロードまたは読み込みに失敗しました。\n\n"
              "https://a/x.csv\n  Error transferring - server replied: Not Found\n\n"
              "https://b/y.csv\n  Connection refused");
    // The monitor message uses its own heading but joins the entries the same way.
    EXPECT_TRUE(core::monitor_download_failed_text(entries).starts_with(
        "祝日CSVのダウンロードまたは読み込みに失敗しました。\n\nhttps://a/x.csv\n  "));
    const core::HolidayParse parse{
        .dates = {"2025-01-01", "2026-01-01"}, .first_year = 2025, .last_year = 2026};
    // The done message lists the save path, the number of dates, the year span taken from
    // first_year and last_year, and the source address.
    EXPECT_EQ(
        core::settings_download_done_text("C:\\d\\syukujitsu.csv", parse, "https://b/y.csv"),
        "祝日CSVを更新しました。\n\n保存先: C:\\d\\syukujitsu.csv\n登録件数: 2日分\n対象年: 2025年 - 2026年\n"
        "取得元: https://b/y.csv");
}

TEST(HolidayMessages, ErrorEntriesAreJoinedWithAnEmptyLineBetweenThem) {
    struct Case {
        std::vector<std::string> entries;
        std::string joined;
    };
    // No entries join to empty text, and a single entry comes back unchanged, with no separator
    // added.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"https://a/x.csv\n  Not Found"}, "https://a/x.csv\n  Not Found"},
        {{"https://a/x.csv\n  Not Found", "https://a/y.csv\n  有効な祝日データが見つかりませんでした。"},
         "https://a/x.csv\n  Not Found\n\nhttps://a/y.csv\n  有効な祝日データが見つかりませんでした。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::join_download_errors(c.entries), c.joined);
    }
}

}  // namespace
