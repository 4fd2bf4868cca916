// The system actions of the monitor's test twin: each request is appended as one line ("lock_workstation",
// "sleep", "shut_down") to the file STAND_IN_LOG names, and reported as done. With TWIN_CLOCK set
// ("2026-12-14T21:49:00 x30") the twin's clock starts at that moment and runs that many times faster, its
// timers with it, so that minutes of the monitor's time pass in seconds on any platform (libfaketime does not
// reach into Wine).

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "monitor/monitor_actions.h"
#include "platform/environment.h"
#include "platform/paths.h"

namespace {

class StandInActions final : public platform::SystemActions {
  public:
    bool available() const override { return true; }
    platform::CommandResult lock_workstation() override { return record("lock_workstation"); }
    platform::CommandResult sleep() override { return record("sleep"); }
    platform::CommandResult shut_down() override { return record("shut_down"); }

  private:
    static platform::CommandResult record(const std::string& action) {
        const auto log = platform::system_environment().get("STAND_IN_LOG");
        if (log) {
            std::ofstream(platform::path_from_utf8(*log), std::ios::app) << action << '\n';
        }
        return {};
    }
};

// Wall time from a given start, `speed` times faster than the machine's steady clock.
class FastClock final : public core::Clock {
  public:
    FastClock(core::LocalDateTime start, double epoch_at_start, double speed)
        : start_(start),
          epoch_at_start_(epoch_at_start),
          speed_(speed),
          began_(std::chrono::steady_clock::now()) {}

    core::LocalDateTime now() const override { return core::add_seconds(start_, elapsed()); }
    double epoch_seconds() const override { return epoch_at_start_ + elapsed(); }

  private:
    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count() * speed_;
    }
    core::LocalDateTime start_;
    double epoch_at_start_;
    double speed_;
    std::chrono::steady_clock::time_point began_;
};

// Timers that fire `speed` times sooner.
class FastTimers final : public core::Timers {
  public:
    FastTimers(core::Timers& timers, double speed) : timers_(timers), speed_(speed) {}

    core::TimerId start_once(std::chrono::milliseconds delay, std::function<void()> callback) override {
        return timers_.start_once(
            std::chrono::milliseconds(static_cast<long long>(static_cast<double>(delay.count()) / speed_)),
            std::move(callback));
    }
    void cancel(core::TimerId id) override { timers_.cancel(id); }

  private:
    core::Timers& timers_;
    double speed_;
};

// "2026-12-14T21:49:00 x30": the start and the speed, or none.
std::optional<std::pair<core::LocalDateTime, double>> twin_clock() {
    const auto setting = platform::system_environment().get("TWIN_CLOCK");
    if (!setting) {
        return std::nullopt;
    }
    const auto space = setting->find(" x");
    if (space == std::string::npos) {
        return std::nullopt;
    }
    const auto start = core::parse_local_date_time(setting->substr(0, space));
    const double speed = std::stod(setting->substr(space + 2));
    if (!start || speed <= 0) {
        return std::nullopt;
    }
    return std::make_pair(*start, speed);
}

}  // namespace

namespace monitor {

MonitorTime monitor_time(core::Clock& system_clock, core::Timers& event_loop_timers) {
    const auto fast = twin_clock();
    if (!fast) {
        return {system_clock, event_loop_timers};
    }
    static FastClock clock(fast->first, system_clock.epoch_seconds(), fast->second);
    static FastTimers timers(event_loop_timers, fast->second);
    return {clock, timers};
}

platform::SystemActions& monitor_system_actions() {
    static StandInActions actions;
    return actions;
}

}  // namespace monitor
