#pragma once

#include <chrono>

namespace platform {

// Converts a moment to the local wall-clock time of the machine's time zone.
std::chrono::local_time<std::chrono::microseconds> to_local_time(
    std::chrono::sys_time<std::chrono::microseconds> moment);

}  // namespace platform
