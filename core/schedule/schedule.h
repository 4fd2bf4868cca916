#pragma once

#include <cstddef>
#include <vector>

#include "core/schedule/holiday_calendar.h"
#include "core/settings/json_values.h"
#include "core/time/local_time.h"

namespace core {

// One open rule window.
struct RuleContext {
    std::size_t rule_index = 0;  // position in the rule list, from 0
    const Json* rule = nullptr;  // the rule as read; valid while the list is unchanged
    LocalDate rule_date;         // the day whose flag opened the window
};

// Whether the rule is selected on the date: the truth value of the date's day key in the rule's "days"
// ("hol" on a holiday, otherwise the weekday's key). A missing member or "days" selects nothing.
bool is_day_selected_for_rule(const Json& rule, LocalDate date, const HolidayCalendar& calendar);

// The rules whose window is open at `now` (hour and minute count), in list order. A window whose end lies
// before its start runs past midnight and belongs to the day on which it started. Rules that cannot be
// used (not an object, not active, times that are not "H:M" texts) are skipped.
std::vector<RuleContext> get_matching_rule_contexts(const Json& rules, const HolidayCalendar& calendar,
                                                    LocalDateTime now);

}  // namespace core
