#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace core {

using TimerId = std::uint64_t;

// One-shot timers on the program's one event thread, injected so that tests run in virtual time.
class Timers {
  public:
    virtual ~Timers() = default;
    // Runs `callback` once, `delay` from now, on the event loop. Never runs it before returning.
    virtual TimerId start_once(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    // Cancels a timer that has not fired yet; an unknown or already fired id is ignored.
    virtual void cancel(TimerId id) = 0;
};

}  // namespace core
