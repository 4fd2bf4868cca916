#include <gtest/gtest.h>

#include "support/widgets/monitor_fixture.h"

namespace {

using namespace std::chrono_literals;

// The monitor with its own usage ledger (not the recording one), on Monday 2026-12-14 at noon.
class AvailableTime : public test_support::MonitorFixture {
  protected:
    // An allowance of one minute on every day key.
    void write_minute_allowance() {
        core::Json minutes = core::Json::object();
        for (auto key : {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"}) {
            minutes[key] = 1;
        }
        write_settings({{"available_time", {{"enabled", true}, {"minutes_by_day", minutes}}}});
    }
    void start_with_ledger() {
        monitor::MonitorServices given = services();
        given.duties.usage = nullptr;
        app = std::make_unique<monitor::RavikApp>(root, given);
    }
};

TEST_F(AvailableTime, TheDaysAllowanceSpentOutsideTheRulesOpensTheCountdown) {
    write_minute_allowance();
    folder.write("Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-14": 55}})");
    start_with_ledger();
    EXPECT_FALSE(countdown_opened()) << "55 of 60 seconds used";

    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "the tick books 5 seconds and the minute is spent";
    EXPECT_EQ(test_support::read_bytes(data_path("Mirevane_available_time_usage.json")),
              "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-14\": 60\n  }\n}");
}

TEST_F(AvailableTime, UseIsMeasuredWithTheSwitchOffButNeverInsideARuleWindow) {
    write_settings(rules("13:00", "14:00"));
    start_with_ledger();
    time.advance(10s);
    EXPECT_FALSE(countdown_opened());
    EXPECT_EQ(test_support::read_bytes(data_path("Mirevane_available_time_usage.json")),
              "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-14\": 10\n  }\n}");

    // At 13:00 the rule window opens: the interval that ends inside it is not counted, the countdown opens,
    // and nothing more is counted while it runs.
    time.advance(1h - 10s);
    EXPECT_TRUE(countdown_opened());
    const std::string at_the_window =
        "{\n  \"version\": 1,\n  \"dates\": {\n    \"2026-12-14\": 3595\n  }\n}";
    EXPECT_EQ(test_support::read_bytes(data_path("Mirevane_available_time_usage.json")), at_the_window);
    time.advance(60s);
    EXPECT_EQ(test_support::read_bytes(data_path("Mirevane_available_time_usage.json")), at_the_window);
}

TEST_F(AvailableTime, AUsageFileThatCannotBeWrittenDoesNotLiftTheAllowance) {
    write_minute_allowance();
    std::filesystem::create_directories(data_path("Mirevane_available_time_usage.json") / "inside");
    start_with_ledger();
    time.advance(55s);
    EXPECT_FALSE(countdown_opened()) << "55 of 60 seconds used";
    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "the minute is spent although no write succeeded";
    EXPECT_EQ(count_lines("Failed to save available-time usage state: "), 12u);
}

TEST_F(AvailableTime, AUsageFileEditedToASmallerTotalWhileRunningGivesNoTimeBack) {
    write_minute_allowance();
    start_with_ledger();
    time.advance(30s);
    folder.write("Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-14": 0}})");
    time.advance(25s);
    EXPECT_FALSE(countdown_opened()) << "55 of 60 seconds used";
    folder.write("Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-14": 0}})");
    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "the minute is spent at the moment it would have been unedited";
}

}  // namespace
