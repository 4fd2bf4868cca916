#pragma once

#include <optional>

#include "core/schedule/restriction_reason.h"
#include "core/time/local_time.h"

namespace core {

// A clock difference strictly greater than this between two readings of the tick or the countdown is a
// time skip: the PC slept or the clock was changed. A backward change is never a skip.
inline constexpr double TIME_SKIP_THRESHOLD_SECONDS = 60.0;

// The last clock reading of the monitor's tick or countdown step. Both take their readings through one
// object, so that a countdown step measures the gap since the previous step and the tick after a
// countdown the gap since its last step.
class ClockReadings {
  public:
    explicit ClockReadings(LocalDateTime start) : last_(start) {}

    // Takes `now` as the last reading. Gives the gap in seconds when it is a time skip.
    std::optional<double> take(LocalDateTime now);
    LocalDateTime last() const { return last_; }

  private:
    LocalDateTime last_;
};

// What a tick has found before any use is accounted.
struct TickGateFacts {
    bool override_active = false;
    // Asked only when no override is active: asking may start the login watch's next step.
    bool deferred_for_post_lock = false;
    std::optional<LocalDateTime> snooze_until;
    LocalDateTime now;
};

enum class TickGate {
    under_override,  // time under an override is written off, never counted; re-arm
    deferred,        // waiting for the user to be back at an unlocked desktop; re-arm
    snoozed,         // use counts up to now; re-arm
    snooze_over,     // the snooze has ended: forget it, then judge the restriction
    judge,           // account use up to now, then judge the restriction
};

TickGate gate_tick(const TickGateFacts& facts);

// What a tick does once use is accounted and the restriction reason is known.
struct TickVerdict {
    bool open_countdown = false;          // otherwise the tick re-arms
    bool end_custom_action_wait = false;  // the restriction has cleared since the custom action ran
    bool operator==(const TickVerdict&) const = default;
};

// After a custom action no countdown opens until a tick finds no restriction; a login grace holds a
// restriction off while it lasts.
TickVerdict judge_tick(RestrictionReason reason, bool waiting_for_custom_action, bool grace_active);

}  // namespace core
