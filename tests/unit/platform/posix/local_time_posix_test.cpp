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
    // Zones of the zone database, as a machine is set up, and one POSIX zone string.
    const std::vector<Case> cases = {
        {"UTC0", sys_days{2024y / July / 1} + 12h, hours(0)},
        {"Asia/Tokyo", sys_days{2024y / January / 15} + 20h, hours(9)},
        {"Asia/Tokyo", sys_days{2024y / July / 15} + 20h, hours(9)},
        // Late evening in UTC is the next morning in Tokyo.
        {"Asia/Tokyo", sys_days{2026y / December / 31} + 15h, hours(9)},
        {"America/New_York", sys_days{2024y / January / 15} + 12h, hours(-5)},
        {"America/New_York", sys_days{2024y / July / 15} + 12h, hours(-4)},
        // Just before and after the spring change at 07:00 UTC on 2024-03-10, and the autumn one at 06:00
        // UTC on 2024-11-03.
        {"America/New_York", sys_days{2024y / March / 10} + 6h + 59min + 59s, hours(-5)},
        {"America/New_York", sys_days{2024y / March / 10} + 7h, hours(-4)},
        {"America/New_York", sys_days{2024y / November / 3} + 5h + 59min + 59s, hours(-4)},
        {"America/New_York", sys_days{2024y / November / 3} + 6h, hours(-5)},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        const auto moment = c.moment + microseconds(250);
        EXPECT_EQ(platform::to_local_time(moment).time_since_epoch(), moment.time_since_epoch() + c.offset)
            << c.zone << " at " << c.moment.time_since_epoch().count() << " µs";
    }
}

}  // namespace
