#include "monitor/records/guard_check.h"

namespace monitor {

GuardCheck::GuardCheck(core::Timers& timers, platform::MonitorGuard& guard, std::filesystem::path program,
                       Hooks hooks, core::ConsoleSink console)
    : timers_(timers),
      guard_(guard),
      program_(std::move(program)),
      hooks_(std::move(hooks)),
      console_(core::or_silent(std::move(console))) {}

GuardCheck::~GuardCheck() {
    if (timer_) {
        timers_.cancel(*timer_);
    }
}

void GuardCheck::start() {
    schedule(FIRST_LOOK);
}

void GuardCheck::schedule(std::chrono::milliseconds delay) {
    timer_ = timers_.start_once(delay, [this] {
        timer_.reset();
        look();
        schedule(INTERVAL);
    });
}

void GuardCheck::look() {
    if (!hooks_.autostart_on() || guard_.installed(program_)) {
        return;
    }
    if (auto installed = guard_.install(program_); !installed) {
        console_("Failed to restore the monitor guard: " + installed.error().text);
        return;
    }
    console_("Monitor guard restored.");
    hooks_.restored();
}

}  // namespace monitor
