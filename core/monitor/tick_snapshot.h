#pragma once

#include <optional>

#include "core/monitor/desktop_state.h"
#include "core/schedule/holiday_calendar.h"
#include "core/schedule/schedule.h"
#include "core/settings/monitor_settings.h"
#include "core/time/local_time.h"

namespace core {

// What one tick of the monitor knows, taken once after the settings and the holidays are read, and handed
// down to every duty the tick consults. The references stay valid for the tick.
struct TickSnapshot {
    LocalDateTime now;
    const MonitorSettings& settings;
    const HolidayCalendar& calendar;
    std::optional<RuleContext> open_rule;  // the first rule window covering `now`, if any
    DesktopState desktop = DesktopState::undetermined;
    bool countdown_active = false;

    bool rule_window_open() const { return open_rule.has_value(); }
};

// A snapshot of these settings and this calendar at `now`, with the rule window found from them.
inline TickSnapshot take_tick_snapshot(LocalDateTime now, const MonitorSettings& settings,
                                       const HolidayCalendar& calendar, DesktopState desktop,
                                       bool countdown_active) {
    return {.now = now,
            .settings = settings,
            .calendar = calendar,
            .open_rule = first_open_rule(settings.rules, calendar, now),
            .desktop = desktop,
            .countdown_active = countdown_active};
}

}  // namespace core
