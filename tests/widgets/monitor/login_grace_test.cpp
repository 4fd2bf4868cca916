#include <gtest/gtest.h>

#include "core/monitor/usage_ledger.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using core::DesktopState;
using core::Json;
using namespace std::chrono_literals;

// The monitor with its own login grace and post-lock watch, started at noon inside a rule window that lasts
// the whole afternoon; the countdown's lock makes the desktop read as the test says.
class LoginGraceFixture : public test_support::MonitorFixture {
  protected:
    static Json settings_with_grace(bool enabled, const Json& seconds) {
        Json document = rules("11:00", "18:00");
        document["login_grace_enabled"] = enabled;
        document["login_grace_seconds"] = seconds;
        return document;
    }

    void start_with_own_watch(const Json& document) {
        write_settings(document);
        monitor::MonitorServices given = services();
        given.duties.post_lock_watch = nullptr;
        app = std::make_unique<monitor::RavikApp>(root, given);
    }

    // Seconds of virtual time until the countdown window is on screen, in steps of one; -1 when it is not
    // within `limit`.
    int seconds_until_countdown(int limit) {
        for (int elapsed = 0; elapsed <= limit; ++elapsed) {
            if (countdown_opened()) {
                return elapsed;
            }
            time.advance(1s);
        }
        return -1;
    }

    // Lets the countdown that opened at start run to its lock, after which the desktop reads `after_lock`.
    void run_countdown_to_lock(DesktopState after_lock) {
        actions.on_call = [this, after_lock] { desktop = after_lock; };
        ASSERT_TRUE(countdown_opened());
        time.advance(15s);
        ASSERT_EQ(actions.calls, std::vector<std::string>{"lock"});
        test_support::flush_deferred_deletes();
        ASSERT_FALSE(countdown_opened());
    }
};

struct StartCase {
    const char* name;
    bool enabled;
    Json seconds;
    int opens_after;  // seconds after start
};

class LoginGraceAtStart : public LoginGraceFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(LoginGraceAtStart, TheCountdownOpensAtTheFirstTickAfterTheGrace) {
    const StartCase& c = GetParam();
    start_with_own_watch(settings_with_grace(c.enabled, c.seconds));
    EXPECT_EQ(seconds_until_countdown(400), c.opens_after);
}

INSTANTIATE_TEST_SUITE_P(Settings, LoginGraceAtStart,
                         testing::Values(StartCase{"sixty_seconds", true, 60, 60},
                                         StartCase{"switched_off", false, 60, 0},
                                         StartCase{"zero_counts_as_one_second", true, 0, 5},
                                         StartCase{"a_thousand_counts_as_three_hundred", true, 1000, 300},
                                         StartCase{"a_text_counts_as_sixty", true, "soon", 60}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LoginGraceFixture, NoGraceWhenTheMonitorStartsOutsideEveryRestriction) {
    Json document = settings_with_grace(true, 60);
    document["rules"] = rules("12:10", "18:00")["rules"];
    start_with_own_watch(document);
    time.advance(9min + 55s);
    EXPECT_FALSE(countdown_opened());
    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "the first tick inside the window, at 12:10";
}

TEST_F(LoginGraceFixture, SwitchingTheGraceOffEndsItAtTheNextTick) {
    start_with_own_watch(settings_with_grace(true, 300));
    time.advance(20s);
    EXPECT_FALSE(countdown_opened());
    write_settings(settings_with_grace(false, 300));
    time.advance(5s);
    EXPECT_TRUE(countdown_opened());
}

struct ReturnCase {
    const char* name;
    bool grace;
    int opens_after;  // seconds after the tick that first reads the desktop unlocked
};

class ReturnAfterLock : public LoginGraceFixture, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnAfterLock, TheWatchEndsAtTheFirstUnlockedReadingAndTheGraceDecides) {
    const ReturnCase& c = GetParam();
    start_with_own_watch(settings_with_grace(false, 60));
    run_countdown_to_lock(DesktopState::locked);
    write_settings(settings_with_grace(c.grace, 60));

    time.advance(10min);  // a tick has just run, and every one so far was deferred
    EXPECT_FALSE(countdown_opened()) << "no countdown on the locked desktop";
    desktop = DesktopState::unlocked;
    time.advance(4s);
    EXPECT_FALSE(countdown_opened());
    time.advance(1s);
    EXPECT_EQ(seconds_until_countdown(400), c.opens_after);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"lock"});
}

INSTANTIATE_TEST_SUITE_P(Grace, ReturnAfterLock,
                         testing::Values(ReturnCase{"switched_off_opens_in_the_same_tick", false, 0},
                                         ReturnCase{"switched_on_runs_first", true, 60}),
                         [](const testing::TestParamInfo<ReturnCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LoginGraceFixture, ReadingsThatStayUndeterminedEndTheWatchThreeHundredSecondsAfterTheLock) {
    start_with_own_watch(settings_with_grace(false, 60));
    run_countdown_to_lock(DesktopState::undetermined);  // locked 15 s after start; ticks every 5 s from then
    time.advance(299s);
    EXPECT_FALSE(countdown_opened());
    time.advance(1s);
    EXPECT_TRUE(countdown_opened());
}

TEST_F(LoginGraceFixture, AnUnlockedReadingBeforeTheLockScreenIsNotTheUsersReturn) {
    start_with_own_watch(settings_with_grace(false, 60));
    run_countdown_to_lock(DesktopState::unlocked);  // the lock screen never shows up
    EXPECT_FALSE(countdown_opened()) << "the tick right after the lock waits";
    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "5 seconds on, still unlocked: the user is back";
}

TEST_F(LoginGraceFixture, UseIsCountedOnlyWhileTheDesktopReadsUnlocked) {
    struct Case {
        DesktopState desktop;
        int booked;  // seconds
    };
    for (const Case c : {Case{DesktopState::unlocked, 5}, Case{DesktopState::locked, 0},
                         Case{DesktopState::undetermined, 0}}) {
        app.reset();
        std::filesystem::remove(data_path("Mirevane_available_time_usage.json"));
        write_settings(Json::object());
        monitor::MonitorServices given = services();
        given.duties.usage = nullptr;
        app = std::make_unique<monitor::RavikApp>(root, given);
        desktop = c.desktop;
        time.advance(5s);
        const auto dates = core::read_usage_dates(data_path("Mirevane_available_time_usage.json"));
        EXPECT_EQ(dates.value("2026-12-14", 0), c.booked) << static_cast<int>(c.desktop);
    }
}

}  // namespace
