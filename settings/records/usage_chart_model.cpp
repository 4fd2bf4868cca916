#include "settings/records/usage_chart_model.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/schedule/day_key_for_date.h"
#include "core/settings/json_values.h"
#include "core/settings/settings_document.h"

namespace settings {
namespace {

// A date holds at most 25 hours (the day the clock is set back an hour): a larger total in a file is no use
// that happened, and is shown as a full day rather than let overflow the scale and the sums.
constexpr std::int64_t MAX_DAY_SECONDS = 25 * 3600;

std::int64_t day_seconds(std::int64_t seconds) {
    return std::clamp<std::int64_t>(seconds, 0, MAX_DAY_SECONDS);
}

// Minutes of a day's use, rounded up so that a bar of some use never looks empty at the scale.
std::int64_t minutes_shown(std::int64_t seconds) {
    return (day_seconds(seconds) + 59) / 60;
}

int grid_step_for(std::int64_t largest_minutes) {
    if (largest_minutes <= 6 * 60) {
        return 60;
    }
    return largest_minutes <= 12 * 60 ? 2 * 60 : 4 * 60;
}

int pixels_for(std::int64_t seconds, int scale_minutes, int plot_height) {
    const double share = static_cast<double>(day_seconds(seconds)) / (scale_minutes * 60.0);
    return std::clamp(static_cast<int>(share * plot_height + 0.5), 0, plot_height);
}

}  // namespace

core::UsageDays merged_usage_days(const core::OrderedJson& usage_dates, const core::UsageDays& history) {
    core::UsageDays merged = history;
    if (!usage_dates.is_object()) {
        return merged;
    }
    for (const auto& [date, value] : usage_dates.items()) {
        const auto seconds = core::to_whole_number(core::Json(value));
        if (!seconds || *seconds < 0) {
            continue;
        }
        std::int64_t& kept = merged[date];
        kept = std::max(kept, *seconds);
    }
    return merged;
}

std::vector<ChartDay> chart_days(const core::UsageDays& usage, core::LocalDate today,
                                 const AllowanceEntries& allowance, const core::HolidayCalendar& calendar) {
    std::vector<ChartDay> days;
    days.reserve(CHART_DAYS);
    for (int back = CHART_DAYS - 1; back >= 0; --back) {
        const core::LocalDate date{std::chrono::sys_days(today) - std::chrono::days(back)};
        ChartDay day;
        day.date = date;
        if (const auto found = usage.find(core::format_date(date)); found != usage.end()) {
            day.seconds = day_seconds(found->second);
        }
        const std::size_t key = core::day_key_index_for_date(date, calendar);
        if (allowance.enabled) {
            day.allowance_minutes =
                static_cast<int>(core::allowance_minutes_of_entry(allowance.minutes_by_day[key]));
        }
        day.holiday = key == core::HOLIDAY_KEY_INDEX;
        day.today = back == 0;
        days.push_back(day);
    }
    return days;
}

std::string chart_date_label(core::LocalDate date) {
    const int weekday_sunday_first = (core::weekday_index_monday_first(date) + 1) % 7;
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day())) + "(" +
           std::string(core::AVAILABLE_TIME_DAY_LABELS[weekday_sunday_first]) + ")";
}

std::string hours_and_minutes_text(std::int64_t minutes) {
    minutes = std::max<std::int64_t>(minutes, 0);
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (hours == 0) {
        return std::to_string(rest) + "分";
    }
    return std::to_string(hours) + "時間" + (rest == 0 ? std::string() : std::to_string(rest) + "分");
}

std::string week_total_text(const std::vector<ChartDay>& days) {
    std::int64_t seconds = 0;
    const std::size_t first = days.size() > WEEK_DAYS ? days.size() - WEEK_DAYS : 0;
    for (std::size_t index = first; index < days.size(); ++index) {
        seconds += day_seconds(days[index].seconds);
    }
    return "直近7日間の合計: " + hours_and_minutes_text(seconds / 60);
}

ChartGeometry chart_geometry(const std::vector<ChartDay>& days, int plot_height) {
    plot_height = std::max(plot_height, 0);
    std::int64_t largest = 0;
    for (const ChartDay& day : days) {
        largest = std::max({largest, minutes_shown(day.seconds),
                            static_cast<std::int64_t>(day.allowance_minutes.value_or(0))});
    }
    ChartGeometry geometry;
    geometry.grid_step_minutes = grid_step_for(largest);
    const std::int64_t steps =
        std::max<std::int64_t>((largest + geometry.grid_step_minutes - 1) / geometry.grid_step_minutes, 1);
    geometry.scale_minutes = static_cast<int>(steps * geometry.grid_step_minutes);
    for (std::size_t index = 0; index < days.size(); ++index) {
        const ChartDay& day = days[index];
        geometry.bar_heights.push_back(pixels_for(day.seconds, geometry.scale_minutes, plot_height));
        geometry.allowance_y.push_back(
            day.allowance_minutes
                ? std::optional<int>(plot_height - pixels_for(std::int64_t{*day.allowance_minutes} * 60,
                                                              geometry.scale_minutes, plot_height))
                : std::nullopt);
        if (day.today) {
            geometry.today_index = static_cast<int>(index);
        }
    }
    return geometry;
}

}  // namespace settings
