#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "core/common/console_sink.h"
#include "core/time/timers.h"
#include "platform/monitor_guard.h"

namespace monitor {

// Once an hour (the first look a minute after the start), while autostart is on, makes sure the scheduler's
// guard that starts the monitor again is in place, and puts it back when it is not.
class GuardCheck {
  public:
    static constexpr std::chrono::minutes FIRST_LOOK{1};
    static constexpr std::chrono::hours INTERVAL{1};

    struct Hooks {
        std::function<bool()> autostart_on;
        // The guard was missing and is back.
        std::function<void()> restored;
    };

    GuardCheck(core::Timers& timers, platform::MonitorGuard& guard, std::filesystem::path program,
               Hooks hooks, core::ConsoleSink console);
    ~GuardCheck();
    GuardCheck(const GuardCheck&) = delete;
    GuardCheck& operator=(const GuardCheck&) = delete;

    void start();
    // One look now.
    void look();

  private:
    void schedule(std::chrono::milliseconds delay);

    core::Timers& timers_;
    platform::MonitorGuard& guard_;
    std::filesystem::path program_;
    Hooks hooks_;
    core::ConsoleSink console_;
    std::optional<core::TimerId> timer_;
};

}  // namespace monitor
