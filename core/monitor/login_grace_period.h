#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/monitor/monitor_duties.h"
#include "core/settings/monitor_settings.h"

namespace core {

// The login grace: when the user logs on (the monitor's start) or comes back after the monitor locked the
// desktop while a restriction applies, the countdown waits the configured number of seconds. The settings
// are asked every time, so switching the grace off ends a running one at the next restricted tick.
class LoginGracePeriod final : public LoginGrace {
  public:
    struct Hooks {
        std::function<const MonitorSettings&()> settings;
        // Whether a restriction (a rule window or the spent allowance) applies at the moment.
        std::function<bool(LocalDateTime)> restriction_applies;
    };

    explicit LoginGracePeriod(Hooks hooks) : hooks_(std::move(hooks)) {}

    bool enabled() const;
    // The grace's length in use: 1..300, 60 when the setting is not a number.
    std::int64_t seconds() const;

    // Starts a grace from `now`, replacing any earlier one.
    void start(LocalDateTime now);
    // At the monitor's start: with the grace off none runs; with it on a grace starts when a restriction
    // applies at `now`.
    void initialize_at_startup(LocalDateTime now);
    // The decision when the user is back after a lock: with the grace on and a restriction applying, a
    // grace starts from `now` and this gives true (the tick then waits).
    bool start_if_restricted(LocalDateTime now);

    // Asked only when a restriction applies. A grace that is over, or switched off meanwhile, is ended.
    bool active(LocalDateTime now) override;
    void clear() override { until_.reset(); }

    std::optional<LocalDateTime> until() const { return until_; }

  private:
    Hooks hooks_;
    std::optional<LocalDateTime> until_;
};

}  // namespace core
