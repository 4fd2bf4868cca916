#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/json_input.h"
#include "core/records/usage_history.h"
#include "core/schedule/holiday_calendar.h"
#include "core/time/day_keys.h"
#include "core/time/local_time.h"

namespace settings {

// The days the chart of use shows, today the last, and the days its total counts.
inline constexpr int CHART_DAYS = 14;
inline constexpr int WEEK_DAYS = 7;

// One day of the chart of use.
struct ChartDay {
    core::LocalDate date;
    std::int64_t seconds = 0;
    // The day's allowance by its day key, only with the allowance switched on.
    std::optional<int> allowance_minutes;
    bool holiday = false;
    bool today = false;

    bool operator==(const ChartDay&) const = default;
};

// The usage file's dates (values as stored; what is no whole number of 0 or more counts as none) merged
// with the usage history: where both have a date, the larger total.
core::UsageDays merged_usage_days(const core::OrderedJson& usage_dates, const core::UsageDays& history);

// The allowance switch and the minutes by day key as the entries stand (minutes texts as the basic tab
// keeps them: a text that is no whole number counts as 60, others are clamped to 1..1439, as the sidebar
// reads them).
struct AllowanceEntries {
    bool enabled = false;
    std::array<std::string, core::DAY_KEY_COUNT> minutes_by_day;
};

// The CHART_DAYS days up to today, oldest first, with their use, their allowance and whether each is a
// holiday.
std::vector<ChartDay> chart_days(const core::UsageDays& usage, core::LocalDate today,
                                 const AllowanceEntries& allowance, const core::HolidayCalendar& calendar);

// A date under its bar: month/day and the weekday, "12/16(水)".
std::string chart_date_label(core::LocalDate date);
// Minutes as hours and minutes: "5時間20分", "2時間", "45分", "0分".
std::string hours_and_minutes_text(std::int64_t minutes);
// The use of the last WEEK_DAYS days of `days` (today and the six before it) in whole minutes:
// "直近7日間の合計: 5時間20分".
std::string week_total_text(const std::vector<ChartDay>& days);

// Where the chart's parts go in a plot `plot_height` pixels high, measured up from its bottom (bars) or
// down from its top (the allowance line): the paint only turns these into rectangles.
struct ChartGeometry {
    int scale_minutes = 60;      // the value at the top of the plot
    int grid_step_minutes = 60;  // between two grid lines
    std::vector<int> bar_heights;
    // The allowance line's y from the plot's top, for the days with the allowance on.
    std::vector<std::optional<int>> allowance_y;
    std::optional<int> today_index;
};

// The scale fits the largest use and allowance shown, rounded up to whole grid steps (an hour up to six
// hours, two hours up to twelve, four beyond), at least one step.
ChartGeometry chart_geometry(const std::vector<ChartDay>& days, int plot_height);

}  // namespace settings
