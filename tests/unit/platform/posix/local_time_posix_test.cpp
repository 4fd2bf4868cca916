#include <gtest/gtest.h>

#include <ctime>

#include "platform/local_time.h"
#include "test_support.h"

namespace {

using namespace std::chrono;

// Sets TZ for one test and puts the former zone back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        variable_.emplace("TZ", zone);
        ::tzset();
    }
    ~ScopedTimeZone() {
        variable_.reset();
        ::tzset();
    }

private:
    std::optional<platform_tests::ScopedEnvironmentVariable> variable_;
};

TEST(LocalTimePosixTest, FollowsTheZoneAndItsDaylightSavingRules) {
    struct Case {
        std::string zone;
        sys_time<microseconds> moment;
        hours offset;
    };
    // POSIX zone strings, so that the test needs no zone database.
    const std::vector<Case> cases = {
        {"UTC0", sys_days{2024y / July / 1} + 12h, hours(0)},
        {"JST-9", sys_days{2024y / January / 15} + 20h, hours(9)},
        {"JST-9", sys_days{2024y / July / 15} + 20h, hours(9)},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2024y / January / 15} + 12h, hours(-5)},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2024y / July / 15} + 12h, hours(-4)},
        // Just before and after the spring change at 07:00 UTC on 2024-03-10.
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2024y / March / 10} + 6h + 59min + 59s, hours(-5)},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2024y / March / 10} + 7h, hours(-4)},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        const auto moment = c.moment + microseconds(250);
        EXPECT_EQ(platform::to_local_time(moment).time_since_epoch(), moment.time_since_epoch() + c.offset)
            << c.zone;
    }
}

}  // namespace
