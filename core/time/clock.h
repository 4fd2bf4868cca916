#pragma once

#include "core/time/local_time.h"

namespace core {

// The source of "now" for every decision, injected so that tests run in virtual time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual LocalDateTime now() const = 0;
    // Seconds since 1970-01-01 00:00:00 UTC, with fraction.
    virtual double epoch_seconds() const = 0;
};

// The machine's clock.
class SystemClock final : public Clock {
  public:
    LocalDateTime now() const override;
    double epoch_seconds() const override;
};

}  // namespace core
