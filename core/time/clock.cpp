#include "core/time/clock.h"

#include "platform/local_time.h"

namespace core {

LocalDateTime SystemClock::now() const {
    return platform::to_local_time(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

double SystemClock::epoch_seconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace core
