#pragma once

#include <string>
#include <vector>

#include "core/schedule/holiday_calendar.h"
#include "core/settings/editable_settings.h"
#include "core/time/local_time.h"

namespace core {

// The next start of an enabled rule after `now`, as the settings window's sidebar shows it: "HH:MM" today,
// "M/D HH:MM" on a later day, "--:--" when no rule starts within 370 days. Only start times count; a rule
// whose start hour or minute is no number or out of range is skipped. A date's key is "hol" when it is in
// `holidays`, else its weekday's.
std::string next_limit_text(const std::vector<EditableRule>& rules, const HolidayCalendar& holidays,
                            LocalDateTime now);

}  // namespace core
