#pragma once

#include <chrono>
#include <optional>

#include "core/monitor/notice_timing.h"
#include "core/monitor/tick_snapshot.h"

namespace core {

// What the tick knows besides its snapshot to say when a countdown would open if nothing changes.
struct AheadFacts {
    std::optional<LocalDateTime> override_until;  // an administrator override in force until then
    std::optional<LocalDateTime> snooze_until;    // no countdown before then; use still counts
    std::chrono::seconds used_today{0};           // today's use as the usage accounting knows it
};

// The moment at which, if nothing changes, the monitor would open a countdown, and why: the start of the next
// rule window; the end of the day's allowance at the present pace, only while use is being counted (the
// desktop in use, no countdown, no rule window); the end of an override or a snooze after which a restriction
// applies (inside a rule window too: the override or snooze holds it off). None otherwise inside a rule
// window, none while a countdown runs, and none when nothing restricts within the search.
std::optional<RestrictionAhead> restriction_ahead(const TickSnapshot& tick, const AheadFacts& facts);

}  // namespace core
