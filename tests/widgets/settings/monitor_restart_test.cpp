// The settings program opened from the monitor's administrator menu starts the monitor again exactly once:
// after the grace period (tried again at the close when that start failed), at a close or a refused start,
// and never after a save took the hand-off over.

#include "settings/monitor_handoff.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/time/local_time.h"
#include "support/core/virtual_time.h"

namespace {

using settings::MonitorHandoff;
using settings::RAVIK_UNLOCK_SETTINGS_GRACE;

struct Case {
    const char* what;
    bool from_monitor;
    bool first_start_fails;
    std::vector<std::string> steps;  // "grace", "wait", "restart", "forget"
    int starts;                      // monitor starts tried
    bool active_after;
};

TEST(MonitorRestartAfterHandoff, StartsTheMonitorAgainOnceAndOnlyWhileTheHandoffStands) {
    const std::vector<Case> cases = {
        {"not from the monitor", false, false, {"grace", "wait", "restart"}, 0, false},
        {"grace period over", true, false, {"grace", "wait", "restart"}, 1, false},
        {"closed before the grace period ends", true, false, {"grace", "restart", "wait"}, 1, false},
        {"a failed start in the grace period is tried again at the close",
         true,
         true,
         {"grace", "wait", "restart"},
         2,
         false},
        {"a failed start leaves the hand-off", true, true, {"grace", "wait"}, 1, true},
        {"a save took it over", true, false, {"grace", "forget", "wait", "restart"}, 0, false},
        {"no grace period started", true, false, {"wait"}, 0, true},
    };
    for (const Case& c : cases) {
        test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
        int starts = 0;
        MonitorHandoff handoff(time, c.from_monitor, [&] {
            ++starts;
            return !(c.first_start_fails && starts == 1);
        });
        for (const std::string& step : c.steps) {
            if (step == "grace") {
                handoff.start_grace_period();
            } else if (step == "wait") {
                time.advance(RAVIK_UNLOCK_SETTINGS_GRACE);
            } else if (step == "restart") {
                handoff.restart_monitor();
            } else {
                handoff.forget();
            }
        }
        EXPECT_EQ(starts, c.starts) << c.what;
        EXPECT_EQ(handoff.active(), c.active_after) << c.what;
    }
}

TEST(MonitorRestartAfterHandoff, TheGracePeriodIsFiveMinutes) {
    test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
    int starts = 0;
    MonitorHandoff handoff(time, true, [&] { return ++starts > 0; });
    handoff.start_grace_period();
    time.advance(std::chrono::minutes(5) - std::chrono::milliseconds(1));
    EXPECT_EQ(starts, 0);
    time.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(starts, 1);
}

}  // namespace
