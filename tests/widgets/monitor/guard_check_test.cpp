// The monitor's hourly look after the scheduler's guard, with a fake guard in virtual time.

#include "monitor/records/guard_check.h"

#include <gtest/gtest.h>

#include "support/core/virtual_time.h"

namespace {

using namespace std::chrono_literals;

class FakeGuard final : public platform::MonitorGuard {
  public:
    bool present = false;
    bool install_fails = false;
    int looks = 0;
    int installs = 0;
    std::filesystem::path program;

    bool installed(const std::filesystem::path& path) override {
        ++looks;
        return present && path == program;
    }
    platform::Status install(const std::filesystem::path& path) override {
        ++installs;
        if (install_fails) {
            return platform::SystemError{.code = 5, .text = "access denied"};
        }
        present = true;
        program = path;
        return {};
    }
    platform::Status remove() override {
        present = false;
        return {};
    }
};

struct Rig {
    test_support::VirtualTime time{core::make_local_date_time(2026, 12, 17, 9, 0)};
    FakeGuard guard;
    bool autostart_on = true;
    int restored = 0;
    std::vector<std::string> lines;
    monitor::GuardCheck check{
        time,
        guard,
        "/opt/ravik/Ravik",
        {.autostart_on = [this] { return autostart_on; }, .restored = [this] { ++restored; }},
        [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST(GuardCheck, AMissingGuardIsPutBackAMinuteAfterTheStartThenHourlyAndRecorded) {
    Rig rig;
    rig.check.start();
    rig.time.advance(59s);
    EXPECT_EQ(rig.guard.looks, 0);
    rig.time.advance(1s);
    EXPECT_EQ(rig.guard.installs, 1);
    EXPECT_EQ(rig.guard.program, std::filesystem::path("/opt/ravik/Ravik"));
    EXPECT_EQ(rig.restored, 1);
    EXPECT_EQ(rig.lines, std::vector<std::string>{"Monitor guard restored."});

    rig.time.advance(1h);
    EXPECT_EQ(rig.guard.looks, 2);
    EXPECT_EQ(rig.restored, 1) << "in place: nothing to do";

    rig.guard.present = false;  // someone took it away
    rig.time.advance(1h);
    EXPECT_EQ(rig.restored, 2);
    EXPECT_TRUE(rig.guard.present);
}

TEST(GuardCheck, NothingWhileAutostartIsOffAndAFailureIsOneLine) {
    Rig rig;
    rig.autostart_on = false;
    rig.check.start();
    rig.time.advance(1min);
    EXPECT_EQ(rig.guard.installs, 0);

    rig.autostart_on = true;
    rig.guard.install_fails = true;
    rig.time.advance(1h);
    EXPECT_EQ(rig.restored, 0);
    EXPECT_EQ(rig.lines, std::vector<std::string>{"Failed to restore the monitor guard: access denied"});
}

}  // namespace
