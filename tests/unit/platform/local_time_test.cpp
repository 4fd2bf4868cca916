#include <gtest/gtest.h>

#include "platform/local_time.h"

namespace {

using namespace std::chrono;

// Fixed moments, never the real time: winter and summer of several years, and a fraction of a second.
const std::vector<sys_time<microseconds>> MOMENTS = {
    sys_days{2024y / January / 15} + 12h + 34min + 56s + 123456us,
    sys_days{2024y / July / 15} + 3h + 999999us,
    sys_days{2000y / February / 29} + 23h + 59min + 59s,
    sys_days{1999y / December / 31},
    sys_days{2038y / March / 1} + 1h,
};

TEST(LocalTimeTest, LocalTimeDiffersFromUtcByAZoneOffset) {
    for (const auto& moment : MOMENTS) {
        const auto local = platform::to_local_time(moment);
        const microseconds offset = local.time_since_epoch() - moment.time_since_epoch();
        // Zone offsets lie within UTC-12 and UTC+14 and are whole quarter hours.
        EXPECT_LE(abs(offset), hours(14));
        EXPECT_EQ(offset % minutes(15), microseconds(0)) << offset.count();
    }
}

TEST(LocalTimeTest, FractionOfASecondIsKept) {
    for (const auto& moment : MOMENTS) {
        const auto local = platform::to_local_time(moment);
        EXPECT_EQ(local.time_since_epoch() % seconds(1), moment.time_since_epoch() % seconds(1));
    }
}

}  // namespace
