// The card of the record of use on the settings program's fifth tab: the chart's days from the usage file
// and the history beside it, the geometry the chart paints (bar heights, the allowance line, today), the
// date labels and the week's total, and the refresh with the window's status.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/usage_history.h"
#include "settings/records/usage_chart_model.h"
#include "settings/tabs/usage_chart.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;
using settings::ChartDay;

// The charted today in these tests and the fixture's date. The fortnight it ends starts on
// 2026-12-01.
constexpr core::LocalDate MONDAY{std::chrono::year(2026), std::chrono::month(12), std::chrono::day(14)};

// Fourteen days up to MONDAY with these seconds (oldest first; missing ones 0), and these allowances.
std::vector<ChartDay> days_with(const std::vector<std::int64_t>& seconds,
                                const std::vector<std::optional<int>>& allowance = {}) {
    std::vector<ChartDay> days;
    for (int index = 0; index < settings::CHART_DAYS; ++index) {
        ChartDay day;
        // Index 0 is 13 days before MONDAY, which is 2026-12-01; index 13 is MONDAY itself.
        day.date = core::LocalDate{std::chrono::sys_days(MONDAY) -
                                   std::chrono::days(settings::CHART_DAYS - 1 - index)};
        // Days beyond the given vectors keep ChartDay's defaults.
        if (index < static_cast<int>(seconds.size())) {
            day.seconds = seconds[index];
        }
        if (index < static_cast<int>(allowance.size())) {
            day.allowance_minutes = allowance[index];
        }
        // Only the last day is marked as today.
        day.today = index == settings::CHART_DAYS - 1;
        days.push_back(day);
    }
    return days;
}

TEST(UsageChartGeometry, ValuesBecomeBarHeightsOnAScaleOfWholeGridSteps) {
    constexpr int PLOT = 120;
    // Heights are on a 120 px plot, and the scale is the smallest whole number of grid steps that
    // covers the longest day. For 5400 s, 90 minutes needs two 60-minute steps, so the scale is
    // 120; 90/120 of 120 px is 90, and 60 s gives 1 px.
    const struct {
        const char* what;
        std::vector<std::int64_t> seconds;
        int scale_minutes;
        int grid_step_minutes;
        std::vector<int> heights;  // of the first days; the others are 0
    } cases[] = {
        {"no use: an hour's scale, empty bars", {}, 60, 60, {0, 0, 0}},
        {"half an hour and an hour", {1800, 3600}, 60, 60, {60, 120}},
        {"an hour and a half: two hours", {5400, 1800, 0, 60}, 120, 60, {90, 30, 0, 1}},
        {"a few seconds round up to a minute of scale", {59}, 60, 60, {2}},
        {"seven hours: steps of two hours", {7 * 3600, 3600}, 480, 120, {105, 15}},
        {"twenty hours: steps of four hours", {20 * 3600, 6 * 3600}, 1200, 240, {120, 36}},
        {"a negative total counts as none", {-600, 1800}, 60, 60, {0, 60}},
        {"a total beyond a day's 25 hours is shown as 25 hours", {3865470566400, 3600}, 1680, 240, {107, 4}},
        {"the largest whole number too", {INT64_MAX, 1800}, 1680, 240, {107, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A day is capped at 25 hours, 1500 minutes. Seven 240-minute steps make 1680, and
        // 1500/1680 of 120 px is 107.1, shown as 107. For 59 s on a 60-minute scale the height is
        // 1.97, shown as 2, so heights are rounded to the nearest pixel.
        const settings::ChartGeometry geometry = settings::chart_geometry(days_with(c.seconds), PLOT);
        EXPECT_EQ(geometry.scale_minutes, c.scale_minutes);
        EXPECT_EQ(geometry.grid_step_minutes, c.grid_step_minutes);
        ASSERT_EQ(geometry.bar_heights.size(), std::size_t(settings::CHART_DAYS));
        std::vector<int> expected = c.heights;
        expected.resize(settings::CHART_DAYS, 0);
        EXPECT_EQ(geometry.bar_heights, expected);
    }
}

TEST(UsageChartGeometry, TheAllowanceLineOnlyOnDaysWithTheAllowanceOnAtItsHeight) {
    constexpr int PLOT = 120;
    // line_y counts down from the plot's top. A 60-minute allowance on a 180-minute scale gives
    // 120 - 60*120/180 = 80. Allowances count toward the scale as well as use, so 90 minutes lifts
    // it to 120. An allowance of 1439 on a 1440 scale gives 0.08, shown as 0.
    const struct {
        const char* what;
        std::vector<std::int64_t> seconds;
        std::vector<std::optional<int>> allowance;
        int scale_minutes;
        std::vector<std::optional<int>> line_y;  // of the first days; the others have none
    } cases[] = {
        {"allowance off: no line", {3600}, {}, 60, {std::nullopt}},
        {"ninety minutes sets the scale above the use", {1800}, {90, 90}, 120, {30, 30}},
        {"use above the allowance", {3 * 3600}, {60}, 180, {80}},
        {"per day key: weekdays an hour, a holiday three",
         {},
         {60, 180, std::nullopt},
         180,
         {80, 0, std::nullopt}},
        {"the longest allowance fills the plot's scale", {}, {1439}, 1440, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const settings::ChartGeometry geometry =
            settings::chart_geometry(days_with(c.seconds, c.allowance), PLOT);
        EXPECT_EQ(geometry.scale_minutes, c.scale_minutes);
        std::vector<std::optional<int>> expected = c.line_y;
        expected.resize(settings::CHART_DAYS, std::nullopt);
        EXPECT_EQ(geometry.allowance_y, expected);
    }
}

TEST(UsageChartDays, FourteenDaysUpToTodayWithTodayLastAndHighlighted) {
    const core::UsageDays usage = {{"2026-11-30", 999}, {"2026-12-01", 60}, {"2026-12-14", 120}};
    // chart_days takes the fourteen days ending on the given date and reads each date's seconds
    // from the map.
    const std::vector<ChartDay> days = settings::chart_days(usage, MONDAY, {}, core::HolidayCalendar());
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(core::format_date(days.front().date), "2026-12-01");
    EXPECT_EQ(days.front().seconds, 60) << "the day before the first is left out";
    EXPECT_EQ(core::format_date(days.back().date), "2026-12-14");
    EXPECT_EQ(days.back().seconds, 120);
    for (std::size_t index = 0; index < days.size(); ++index) {
        EXPECT_EQ(days[index].today, index == 13) << index;
    }
    EXPECT_EQ(settings::chart_geometry(days, 100).today_index, 13);
}

TEST(UsageChartDays, TheAllowanceByEachDatesDayKeyOnlyWhenSwitchedOn) {
    // The entries are read in the order sun, mon, tue, wed, thu, fri, sat, hol. Tuesday 12-01 gets
    // 90, Wednesday's " 45 " is trimmed to 45, and Saturday's "abc" becomes 60. The holiday 12-08
    // uses the hol entry of 1440, cut to 1439, instead of Tuesday's.
    settings::AllowanceEntries allowance{
        .enabled = true, .minutes_by_day = {"180", "90", "90", " 45 ", "90", "120", "abc", "1440"}};
    // Tuesday 12-08 is a holiday.
    const core::HolidayCalendar calendar({"2026-12-08"});
    std::vector<ChartDay> days = settings::chart_days({}, MONDAY, allowance, calendar);
    const std::vector<std::pair<const char*, std::optional<int>>> expected = {
        {"2026-12-01", 90},  {"2026-12-02", 45},  {"2026-12-03", 90},  {"2026-12-04", 120},
        {"2026-12-05", 60},  {"2026-12-06", 180}, {"2026-12-07", 90},  {"2026-12-08", 1439},
        {"2026-12-09", 45},  {"2026-12-10", 90},  {"2026-12-11", 120}, {"2026-12-12", 60},
        {"2026-12-13", 180}, {"2026-12-14", 90}};
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t index = 0; index < days.size(); ++index) {
        EXPECT_EQ(core::format_date(days[index].date), expected[index].first);
        EXPECT_EQ(days[index].allowance_minutes, expected[index].second) << expected[index].first;
        EXPECT_EQ(days[index].holiday, index == 7) << expected[index].first;
    }

    // With the switch off every allowance is dropped, so no day gets a line.
    allowance.enabled = false;
    days = settings::chart_days({}, MONDAY, allowance, calendar);
    for (const ChartDay& day : days) {
        EXPECT_EQ(day.allowance_minutes, std::nullopt);
    }
    const settings::ChartGeometry geometry = settings::chart_geometry(days, 100);
    EXPECT_EQ(geometry.allowance_y, std::vector<std::optional<int>>(14, std::nullopt));
}

// Labels are month/day with the weekday in brackets and no year, even when the fortnight crosses
// into 2027.
TEST(UsageChartDays, FourteenJapaneseDateLabels) {
    const struct {
        core::LocalDate today;
        const char* first;
        const char* last;
    } cases[] = {
        {core::LocalDate{std::chrono::year(2026), std::chrono::month(12), std::chrono::day(16)}, "12/3(木)",
         "12/16(水)"},
        {core::LocalDate{std::chrono::year(2027), std::chrono::month(1), std::chrono::day(5)}, "12/23(水)",
         "1/5(火)"},
    };
    for (const auto& c : cases) {
        const std::vector<ChartDay> days = settings::chart_days({}, c.today, {}, core::HolidayCalendar());
        std::vector<std::string> labels;
        for (const ChartDay& day : days) {
            labels.push_back(settings::chart_date_label(day.date));
        }
        ASSERT_EQ(labels.size(), 14u);
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.last);
    }
    const std::vector<ChartDay> days = settings::chart_days({}, MONDAY, {}, core::HolidayCalendar());
    std::vector<std::string> labels;
    for (const ChartDay& day : days) {
        labels.push_back(settings::chart_date_label(day.date));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"12/1(火)", "12/2(水)", "12/3(木)", "12/4(金)", "12/5(土)",
                                                "12/6(日)", "12/7(月)", "12/8(火)", "12/9(水)", "12/10(木)",
                                                "12/11(金)", "12/12(土)", "12/13(日)", "12/14(月)"}));
}

// Only the last seven entries, indices 7 to 13, count. In "five hours twenty" they hold
// 3600+3600+1200+3600+7200 = 19200 s, which is 320 minutes, while the 3600 at index 0 is left out.
TEST(UsageChartDays, TheWeeksTotalCountsTodayAndTheSixDaysBefore) {
    const struct {
        const char* what;
        std::vector<std::int64_t> seconds;
        const char* text;
    } cases[] = {
        {"no use", {}, "直近7日間の合計: 0分"},
        {"the week before is left out",
         {99999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "直近7日間の合計: 0分"},
        {"five hours twenty",
         {3600, 0, 0, 0, 0, 0, 0, 3600, 3600, 0, 1200, 0, 3600, 7200},
         "直近7日間の合計: 5時間20分"},
        {"whole hours", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3600, 3600}, "直近7日間の合計: 2時間"},
        {"seconds are cut to whole minutes",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45 * 60 + 59},
         "直近7日間の合計: 45分"},
        {"days beyond 25 hours count 25 each, without overflow",
         {0, 0, 0, 0, 0, 0, 0, INT64_MAX, INT64_MAX, 0, 0, 0, 0, 0},
         "直近7日間の合計: 50時間"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each day is capped at 25 hours before it is added, so two INT64_MAX days make 50 hours
        // and nothing overflows.
        EXPECT_EQ(settings::week_total_text(days_with(c.seconds)), c.text);
    }
}

TEST(UsageChartDays, TheUsageFileAndTheHistoryMergedWithTheLargerTotal) {
    const core::OrderedJson usage_dates = core::OrderedJson::parse(
        R"({"2026-12-14": 3000, "2026-12-08": 100, "2026-12-09": 7200, "2026-12-10": "x", "2026-12-11": -5})");
    const core::UsageDays history = {{"2026-12-08", 7200}, {"2026-12-09", 60}, {"2026-12-01", 1200}};
    // Each date keeps the larger of its two totals: 12-08 takes the history's 7200 over 100, and
    // 12-09 takes the file's 7200 over 60. The string value and the negative value are dropped,
    // and 12-01, which only the history has, is kept.
    EXPECT_EQ(settings::merged_usage_days(usage_dates, history),
              (core::UsageDays{
                  {"2026-12-01", 1200}, {"2026-12-08", 7200}, {"2026-12-09", 7200}, {"2026-12-14", 3000}}));
    // Two empty sources give an empty result.
    EXPECT_EQ(settings::merged_usage_days(core::OrderedJson::object(), {}), core::UsageDays{});
}

// The card in the running program (Monday 2026-12-14 at noon).
class UsageRecordCard : public test_support::MirevaneFixture {
  protected:
    void start_on_tab() {
        start();
        // Tab 4 holds the card.
        window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    }
    settings::UsageChart* chart() const { return window->findChild<settings::UsageChart*>("usage_chart"); }
    QString total() const { return window->findChild<QLabel*>("usage_week_total")->text(); }
    // Maps each charted date's text to the seconds the chart holds for it.
    std::map<std::string, std::int64_t> shown_seconds() const {
        std::map<std::string, std::int64_t> shown;
        for (const ChartDay& day : chart()->days()) {
            shown[core::format_date(day.date)] = day.seconds;
        }
        return shown;
    }
};

TEST_F(UsageRecordCard, ShowsTheUsageFileAndTheHistoryWithTheAllowanceOfEachDay) {
    // Creates the data folder before writing the files the program reads at start.
    std::filesystem::create_directories(data_path(""));
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-08": 100, "2026-12-13": 600, "2026-12-14": 3000}})");
    folder.write("local/Mirevane/Mirevane_usage_history.json",
                 R"({"version": 1, "days": {"2026-11-30": 999, "2026-12-01": 1200, "2026-12-08": 7200}})");
    folder.write("local/Mirevane/Mirevane.json", R"({
        "available_time": {"enabled": true, "minutes_by_day": {"sun": 180, "mon": 90, "tue": 90, "wed": 90,
                                                               "thu": 90, "fri": 120, "sat": 180, "hol": 240}}})");
    // 12-08 becomes a holiday, so that day takes the hol allowance.
    folder.write("local/Mirevane/syukujitsu.csv", "2026/12/8,x\r\n2027/1/1,元日\r\n");
    start_on_tab();
    ASSERT_NE(chart(), nullptr);
    EXPECT_TRUE(chart()->isVisible());
    const std::vector<ChartDay>& days = chart()->days();
    ASSERT_EQ(days.size(), 14u);
    // Every charted date starts at 0, and only the four dates with records get values. 11-30 falls
    // outside the fortnight, and 12-08 takes the history's larger 7200.
    std::map<std::string, std::int64_t> expected;
    for (const ChartDay& day : days) {
        expected[core::format_date(day.date)] = 0;
    }
    expected["2026-12-01"] = 1200;
    expected["2026-12-08"] = 7200;
    expected["2026-12-13"] = 600;
    expected["2026-12-14"] = 3000;
    EXPECT_EQ(shown_seconds(), expected);
    EXPECT_EQ(days[7].allowance_minutes, 240) << "the holiday's";
    EXPECT_EQ(days[12].allowance_minutes, 180) << "Sunday's";
    EXPECT_EQ(days[13].allowance_minutes, 90) << "Monday's";
    EXPECT_TRUE(days[13].today);
    // The week 12-08 to 12-14 holds 7200+600+3000 = 10800 s, which is three hours.
    EXPECT_EQ(total(), QStringLiteral("直近7日間の合計: 3時間"));
    const settings::ChartGeometry geometry = settings::chart_geometry(days, chart()->plot_rect().height());
    EXPECT_EQ(geometry.today_index, 13);
    // The largest value is the 240-minute holiday allowance, which is above the 120 minutes used
    // on 12-08, so the scale is 240.
    EXPECT_EQ(geometry.scale_minutes, 240);
}

TEST_F(UsageRecordCard, WithoutAnyRecordTheBarsAreEmptyAndTheTotalIsNought) {
    start_on_tab();
    ASSERT_EQ(chart()->days().size(), 14u);
    for (const ChartDay& day : chart()->days()) {
        EXPECT_EQ(day.seconds, 0);
        EXPECT_EQ(day.allowance_minutes, std::nullopt) << "the allowance is off by default";
    }
    const settings::ChartGeometry geometry =
        settings::chart_geometry(chart()->days(), chart()->plot_rect().height());
    EXPECT_EQ(geometry.bar_heights, std::vector<int>(14, 0));
    EXPECT_EQ(total(), QStringLiteral("直近7日間の合計: 0分"));
    // No prompt is shown when the record files are missing.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(UsageRecordCard, ShowsTheUseAnewWhenTheStatusIsRefreshedAfterASave) {
    start_on_tab();
    save_button()->click();
    // Runs the deferred deletions left by the save before the chart is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown_seconds()["2026-12-14"], 0);
    // The monitor books the time of its first tick after the save.
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-14": 1500}})");
    // The status refresh half a second on rereads the file: 1500 s is 25 minutes.
    time.advance(500ms);
    EXPECT_EQ(shown_seconds()["2026-12-14"], 1500);
    EXPECT_EQ(total(), QStringLiteral("直近7日間の合計: 25分"));
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-14": 1800}})");
    // Five seconds later the rewritten 1800 s is shown as well, so later refreshes keep rereading
    // the file.
    time.advance(5000ms);
    EXPECT_EQ(shown_seconds()["2026-12-14"], 1800);
}

}  // namespace
