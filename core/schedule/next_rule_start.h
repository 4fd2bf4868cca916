#pragma once

#include <optional>
#include <vector>

#include "core/schedule/holiday_calendar.h"
#include "core/settings/monitor_settings.h"
#include "core/time/local_time.h"

namespace core {

// How far ahead the next rule window is looked for: a week and a day, so that a rule of one weekday is
// always found.
inline constexpr int RULE_START_SEARCH_DAYS = 8;

// The first moment after `now` at which a rule window opens (the tick would then find a rule window open),
// within RULE_START_SEARCH_DAYS; nothing when none opens. A window opens at its start minute on a day whose
// key selects the rule, or at midnight when the day's key changes what is open.
std::optional<LocalDateTime> next_rule_window_start(const std::vector<MonitorRule>& rules,
                                                    const HolidayCalendar& calendar, LocalDateTime now);

}  // namespace core
