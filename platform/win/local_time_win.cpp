#include "platform/local_time.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace platform {
namespace {

// FILETIME counts 100-nanosecond steps from 1601-01-01 UTC.
constexpr std::int64_t FILETIME_UNIX_EPOCH = 116444736000000000LL;
constexpr std::int64_t FILETIME_STEPS_PER_SECOND = 10000000LL;

std::optional<std::int64_t> to_filetime_seconds(const SYSTEMTIME& time) {
    FILETIME file_time{};
    if (!::SystemTimeToFileTime(&time, &file_time)) {
        return std::nullopt;
    }
    ULARGE_INTEGER value;
    value.LowPart = file_time.dwLowDateTime;
    value.HighPart = file_time.dwHighDateTime;
    return static_cast<std::int64_t>(value.QuadPart) / FILETIME_STEPS_PER_SECOND;
}

}  // namespace

std::chrono::local_time<std::chrono::microseconds> to_local_time(
    std::chrono::sys_time<std::chrono::microseconds> moment) {
    using namespace std::chrono;
    const std::int64_t unix_seconds = floor<seconds>(moment).time_since_epoch().count();
    const std::int64_t steps = unix_seconds * FILETIME_STEPS_PER_SECOND + FILETIME_UNIX_EPOCH;
    const local_time<microseconds> unchanged(moment.time_since_epoch());
    if (steps < 0) {
        return unchanged;
    }
    ULARGE_INTEGER value;
    value.QuadPart = static_cast<ULONGLONG>(steps);
    FILETIME file_time{value.LowPart, value.HighPart};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!::FileTimeToSystemTime(&file_time, &utc)) {
        return unchanged;
    }
    // The zone's rules for that year, since daylight saving dates have changed over the years; the
    // current rules when the system has none for it.
    TIME_ZONE_INFORMATION zone{};
    const bool have_year = ::GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone);
    if (!::SystemTimeToTzSpecificLocalTime(have_year ? &zone : nullptr, &utc, &local)) {
        return unchanged;
    }
    const auto local_seconds = to_filetime_seconds(local);
    const auto utc_seconds = to_filetime_seconds(utc);
    if (!local_seconds || !utc_seconds) {
        return unchanged;
    }
    return local_time<microseconds>(moment.time_since_epoch() + seconds(*local_seconds - *utc_seconds));
}

}  // namespace platform
