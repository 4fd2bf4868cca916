#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/time/local_time.h"

namespace {

using core::LocalDateTime;
using core::make_local_date_time;

TEST(LocalTime, SecondsAreWrittenWithAFraction) {
    EXPECT_EQ(core::format_seconds(61.0), "61.0");
    EXPECT_EQ(core::format_seconds(61.25), "61.25");
    EXPECT_EQ(core::format_seconds(300.000001), "300.000001");
    EXPECT_EQ(core::format_seconds(-5.0), "-5.0");
}

TEST(LocalTime, DatesAndMinutes) {
    const auto moment = core::make_local_date_time(2027, 1, 1, 0, 30, 59.5);
    EXPECT_EQ(core::format_date(core::date_of(moment)), "2027-01-01");
    EXPECT_EQ(core::format_date(core::previous_day(core::date_of(moment))), "2026-12-31");
    EXPECT_EQ(core::minute_of_day(moment), 30);
    EXPECT_EQ(core::weekday_index_monday_first(core::date_of(moment)), 4) << "2027-01-01 is a Friday";
    EXPECT_EQ(core::format_date_time(moment), "2027-01-01 00:30:59");
    EXPECT_DOUBLE_EQ(core::seconds_between(moment, core::make_local_date_time(2027, 1, 1)), 1859.5);
}

TEST(LocalTime, DatesAreWrittenWithFourDigitYearsAndTwoDigitMonthsAndDays) {
    using std::chrono::day;
    using std::chrono::month;
    using std::chrono::year;
    const struct {
        core::LocalDate date;
        const char* text;
    } cases[] = {
        {year(2026) / month(1) / day(5), "2026-01-05"},   {year(999) / month(12) / day(31), "0999-12-31"},
        {year(0) / month(1) / day(1), "0000-01-01"},      {year(9999) / month(12) / day(31), "9999-12-31"},
        {year(10000) / month(1) / day(1), "10000-01-01"}, {year(-1) / month(3) / day(1), "-001-03-01"},
        {year(2026) / month(2) / day(30), "2026-02-30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::format_date(c.date), c.text);
    }
}

TEST(LocalTime, DateTimeTextReadsTheIsoFormsWithoutZoneAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> moment;
    };
    const std::vector<Case> cases = {
        {"2026-12-14", make_local_date_time(2026, 12, 14)},
        {"2026-12-14T07", make_local_date_time(2026, 12, 14, 7)},
        {"2026-12-14 07:08", make_local_date_time(2026, 12, 14, 7, 8)},
        {"2026-12-14T07:08:09", make_local_date_time(2026, 12, 14, 7, 8, 9)},
        {"2026-12-14 23:59:59.25", make_local_date_time(2026, 12, 14, 23, 59, 59.25)},
        {"2026-12-14T00:00:00.000001", make_local_date_time(2026, 12, 14, 0, 0, 0.000001)},
        {"2028-02-29T12:00:00", make_local_date_time(2028, 2, 29, 12)},
        {"", std::nullopt},
        {"2026-12-14T", std::nullopt},
        {"2026-12-14T7:08", std::nullopt},
        {"2026-12-14T24:00:00", std::nullopt},
        {"2026-12-14T12:60", std::nullopt},
        {"2026-12-14T12:00:60", std::nullopt},
        {"2026-12-14T12:00:00.", std::nullopt},
        {"2026-12-14T12:00:00.1234567", std::nullopt},
        {"2026-12-14T12:00:00Z", std::nullopt},
        {"2026-12-14T12:00:00+09:00", std::nullopt},
        {"2026-12-14X12:00", std::nullopt},
        {"2027-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026/12/14", std::nullopt},
        {"26-12-14", std::nullopt},
        {" 2026-12-14", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::parse_local_date_time(c.text), c.moment) << '"' << c.text << '"';
    }
}

}  // namespace
