// Local time from the machine's zone, across the changes of daylight saving. Windows takes the zone from its
// settings; under Wine they follow TZ, which the test run sets to Europe/Berlin for this test (it is
// skipped elsewhere, where the machine's zone is whatever it is).

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/local_time.h"

namespace {

using namespace std::chrono;

TEST(LocalTimeWinTest, FollowsTheMachinesZoneAcrossDaylightSaving) {
    if (platform::system_environment().get("RAVIK_TEST_ZONE") != "Europe/Berlin") {
        GTEST_SKIP() << "runs where the machine's zone is set to Europe/Berlin (RAVIK_TEST_ZONE)";
    }
    struct Case {
        sys_time<microseconds> moment;
        hours offset;
    };
    // Summer time began at 01:00 UTC on 2024-03-31 and ended at 01:00 UTC on 2024-10-27.
    const Case cases[] = {
        {sys_days{2024y / January / 15} + 12h, hours(1)},
        {sys_days{2024y / March / 31} + 59min + 59s, hours(1)},
        {sys_days{2024y / March / 31} + 1h, hours(2)},
        {sys_days{2024y / July / 1} + 22h + 30min, hours(2)},
        {sys_days{2024y / October / 27} + 59min + 59s, hours(2)},
        {sys_days{2024y / October / 27} + 1h, hours(1)},
        // Other years have their own dates: 2026-03-29 and 2026-10-25.
        {sys_days{2026y / March / 29} + 1h, hours(2)},
        {sys_days{2026y / March / 28} + 12h, hours(1)},
    };
    for (const auto& c : cases) {
        const auto moment = c.moment + microseconds(250);
        EXPECT_EQ(platform::to_local_time(moment).time_since_epoch(), moment.time_since_epoch() + c.offset)
            << "at " << floor<seconds>(c.moment).time_since_epoch().count() << " s";
    }
}

}  // namespace
