#include "platform/local_time.h"

#include <ctime>

namespace platform {

std::chrono::local_time<std::chrono::microseconds> to_local_time(
    std::chrono::sys_time<std::chrono::microseconds> moment) {
    using namespace std::chrono;
    const auto whole_seconds = floor<seconds>(moment);
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(whole_seconds));
    std::tm parts{};
    ::localtime_r(&t, &parts);
    return local_time<microseconds>(moment.time_since_epoch() + seconds(parts.tm_gmtoff));
}

}  // namespace platform
