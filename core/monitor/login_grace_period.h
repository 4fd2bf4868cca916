#pragma once

#include <cstdint>
#include <optional>

#include "core/monitor/monitor_duties.h"
#include "core/settings/monitor_settings.h"

namespace core {

// The login grace: when the user logs on (the monitor's start) or comes back after the monitor locked the
// desktop while a restriction applies, the countdown waits the configured number of seconds. The settings
// of each tick are asked, so switching the grace off ends a running one at the next restricted tick.
class LoginGracePeriod final : public LoginGrace {
  public:
    // Starts a grace of the configured length from `now`, replacing any earlier one.
    void start(LocalDateTime now, const MonitorSettings& settings);
    // At the monitor's start: with the grace off none runs; with it on a grace starts when `restricted`.
    void initialize_at_startup(LocalDateTime now, const MonitorSettings& settings, bool restricted);
    // The decision when the user is back after a lock: with the grace on and `restricted`, a grace starts
    // from the tick's moment and this gives true (the tick then waits).
    bool start_if_restricted(const TickSnapshot& tick, bool restricted);

    // Asked only when a restriction applies. A grace that is over, or switched off meanwhile, is ended.
    bool active(const TickSnapshot& tick) override;
    void clear() override { until_.reset(); }

    std::optional<LocalDateTime> until() const { return until_; }

  private:
    std::optional<LocalDateTime> until_;
};

}  // namespace core
