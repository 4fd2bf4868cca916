#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/time/timers.h"

namespace settings {

// How long the settings program opened from the monitor's administrator menu may stay open before the
// monitor is started again although nothing was saved.
inline constexpr std::chrono::milliseconds RAVIK_UNLOCK_SETTINGS_GRACE{300000};

// The settings program opened from the monitor's administrator menu, for which the monitor ended itself:
// the monitor is started again when the settings program closes without a save, when its start is refused,
// or when the grace period runs out; a save starts the monitor itself and ends the hand-off.
class MonitorHandoff {
  public:
    // `launch_monitor` starts the monitor and says whether it started.
    MonitorHandoff(core::Timers& timers, bool from_monitor, std::function<bool()> launch_monitor);
    ~MonitorHandoff();
    MonitorHandoff(const MonitorHandoff&) = delete;
    MonitorHandoff& operator=(const MonitorHandoff&) = delete;

    // Whether the monitor still waits to be started again by this program.
    bool active() const { return from_monitor_; }

    // Starts the grace period (when the hand-off is active).
    void start_grace_period();
    // Stops the grace period; the hand-off stays.
    void stop_grace_period();
    // Starts the monitor again now, once, whether or not that succeeds, and ends the hand-off.
    void restart_monitor();
    // The monitor was started otherwise (a save): the hand-off ends without a start.
    void forget();

  private:
    void grace_period_over();

    core::Timers& timers_;
    bool from_monitor_;
    std::function<bool()> launch_monitor_;
    std::optional<core::TimerId> grace_timer_;
};

}  // namespace settings
