#pragma once

#include <cstddef>
#include <vector>

#include "core/schedule/holiday_calendar.h"
#include "core/settings/monitor_settings.h"
#include "core/time/local_time.h"

namespace core {

// One open rule window.
struct RuleContext {
    std::size_t rule_index = 0;  // position in the document's rule list, from 0
    LocalDate rule_date;         // the day whose flag opened the window

    bool operator==(const RuleContext&) const = default;
};

// Whether the rule is selected on the date: its flag for the date's day key ("hol" on a holiday, otherwise
// the weekday's key).
bool is_day_selected_for_rule(const MonitorRule& rule, LocalDate date, const HolidayCalendar& calendar);

// The rules whose window is open at `now` (hour and minute count), in list order. A window whose end lies
// before its start runs past midnight and belongs to the day on which it started.
std::vector<RuleContext> get_matching_rule_contexts(const std::vector<MonitorRule>& rules,
                                                    const HolidayCalendar& calendar, LocalDateTime now);

// The first rule window open at `now`, if any: the same rules as above, the first of them.
std::optional<RuleContext> first_open_rule(const std::vector<MonitorRule>& rules,
                                           const HolidayCalendar& calendar, LocalDateTime now);

}  // namespace core
