/*
 * Tests PostLockLoginWatch, which after a lock decides tick by tick whether to hold back judgement
 * while the user may still be at the lock screen. begin records the lock time and drops any
 * pending login grace. defer reads the desktop state from a TickSnapshot together with the time
 * elapsed since the lock: it keeps deferring while the desktop is locked or the reading is too
 * early to trust, and ends the watch when the user is back. At that point the LoginGracePeriod it
 * wraps may start a grace that keeps the tick deferred. The Watch fixture shares one grace between
 * the test and the watch.
 */
#include "core/monitor/post_lock_login_watch.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/core/virtual_time.h"

namespace {

using core::DesktopState;
using core::LocalDateTime;

LocalDateTime at(int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, 14, hour, minute, second);
}
// The lock falls 15 seconds after 22:00; every elapsed value in the cases is an offset from here.
const LocalDateTime LOCKED_AT = at(22, 0, 15);
LocalDateTime after_lock(double seconds) {
    return core::add_seconds(LOCKED_AT, seconds);
}

// A watch over a real login grace, judging ticks whose desktop reading and restriction the test sets.
struct Watch {
    // The virtual clock starts at the lock, so begin() records LOCKED_AT as the watch's start.
    test_support::VirtualTime time{LOCKED_AT};
    DesktopState desktop = DesktopState::undetermined;
    core::MonitorSettings settings;
    core::HolidayCalendar calendar;
    bool restricted = true;
    core::LoginGracePeriod grace;
    // The watch is built on the fixture's grace, which is declared above it and so is constructed
    // first.
    core::PostLockLoginWatch watch{grace};

    // A lock now, as the monitor reports it.
    void begin() { watch.begin(time.now()); }
    // Each call builds a snapshot from the fixture's current desktop, with no open rule and no
    // countdown.
    bool defer(LocalDateTime now) {
        return watch.defer({.now = now,
                            .settings = settings,
                            .calendar = calendar,
                            .open_rule = std::nullopt,
                            .desktop = desktop,
                            .countdown_active = false},
                           restricted);
    }
};

// Before a locked reading has been seen, an unlocked reading below 3 seconds still defers, since
// the lock screen may not be up yet; from 3 seconds it ends the watch. Once locked has been seen,
// an unlocked reading ends the watch at once. An undetermined reading defers until 300 seconds in
// either case, and a locked reading always defers.
TEST(PostLockLoginWatch, EveryReadingOfTheWatchAsTheTableGivesIt) {
    struct Case {
        const char* name;
        bool seen_locked;  // a locked reading 1 s after the lock came first
        DesktopState reading;
        // elapsed is the number of seconds after LOCKED_AT.
        double elapsed;
        bool deferred;
        bool watching_after;
    };
    const Case cases[] = {
        {"locked", false, DesktopState::locked, 0, true, true},
        {"locked long after", false, DesktopState::locked, 3600, true, true},
        {"unlocked before the lock screen", false, DesktopState::unlocked, 2.999, true, true},
        {"unlocked from 3 s", false, DesktopState::unlocked, 3, false, false},
        {"unlocked later", false, DesktopState::unlocked, 600, false, false},
        {"undetermined", false, DesktopState::undetermined, 299.999, true, true},
        {"undetermined from 300 s", false, DesktopState::undetermined, 300, false, false},
        {"seen locked, locked", true, DesktopState::locked, 3600, true, true},
        {"seen locked, unlocked at once", true, DesktopState::unlocked, 1.5, false, false},
        {"seen locked, undetermined", true, DesktopState::undetermined, 299.999, true, true},
        {"seen locked, undetermined from 300 s", true, DesktopState::undetermined, 300, false, false},
    };
    for (const Case& c : cases) {
        Watch w;
        w.begin();
        if (c.seen_locked) {
            w.desktop = DesktopState::locked;
            // The first locked reading is itself deferred.
            ASSERT_TRUE(w.defer(after_lock(1))) << c.name;
        }
        w.desktop = c.reading;
        EXPECT_EQ(w.defer(after_lock(c.elapsed)), c.deferred) << c.name;
        EXPECT_EQ(w.watch.watching(), c.watching_after) << c.name;
        // seen_locked is reported only while the watch lasts; when the watch ends, it reads false.
        const bool seen = c.watching_after && (c.seen_locked || c.reading == DesktopState::locked);
        EXPECT_EQ(w.watch.seen_locked(), seen) << c.name;
        // started_at stays at the lock time while watching and is empty once the watch has ended.
        EXPECT_EQ(w.watch.started_at(), c.watching_after ? std::optional(LOCKED_AT) : std::nullopt) << c.name;
    }
}

// Without begin, or after clear, a locked desktop does not defer the tick.
TEST(PostLockLoginWatch, WithoutAWatchALockedDesktopHoldsNothingBack) {
    Watch w;
    w.desktop = DesktopState::locked;
    EXPECT_FALSE(w.defer(after_lock(0)));
    w.begin();
    w.watch.clear();
    EXPECT_FALSE(w.defer(after_lock(10)));
}

TEST(PostLockLoginWatch, WhenTheUserIsBackTheLoginGraceDecidesWhetherTheTickWaits) {
    struct Case {
        const char* name;
        bool grace_enabled;
        bool restricted;
        bool deferred;
    };
    const Case cases[] = {
        {"grace on, restricted", true, true, true},
        {"grace on, nothing restricted", true, false, false},
        {"grace off, restricted", false, true, false},
    };
    // At 600 seconds both unlocked and undetermined readings end the watch; only the grace can
    // then keep the tick waiting.
    for (const DesktopState back : {DesktopState::unlocked, DesktopState::undetermined}) {
        for (const Case& c : cases) {
            Watch w;
            w.settings.login_grace_enabled = c.grace_enabled;
            // Here the length is set directly rather than through the reader, so a grace started
            // at now ends at now plus 20 seconds.
            w.settings.login_grace = std::chrono::seconds(20);
            w.restricted = c.restricted;
            w.begin();
            w.desktop = back;
            const LocalDateTime now = after_lock(600);
            EXPECT_EQ(w.defer(now), c.deferred) << c.name;
            EXPECT_FALSE(w.watch.watching()) << c.name;
            // A grace starts only when it is switched on and a restriction applies, and only then
            // is the tick deferred.
            EXPECT_EQ(w.grace.until(), c.deferred ? std::optional(core::add_seconds(now, 20)) : std::nullopt)
                << c.name << ", " << (back == DesktopState::unlocked ? "unlocked" : "undetermined");
        }
    }
}

TEST(PostLockLoginWatch, ALockDropsAPendingGraceAndClearingTheWatchLeavesTheGraceAlone) {
    Watch w;
    w.settings.login_grace_enabled = true;
    w.grace.start(at(22, 0), w.settings);
    // A grace pending from 22:00 is dropped by the lock.
    w.begin();
    EXPECT_EQ(w.grace.until(), std::nullopt);
    EXPECT_EQ(w.watch.started_at(), LOCKED_AT) << "the watch starts at the clock's time";

    w.grace.start(after_lock(10), w.settings);
    w.watch.clear();
    // 10 seconds after the lock plus the 60-second length gives an end of 70 seconds after the
    // lock; clearing the watch leaves the grace untouched.
    EXPECT_EQ(w.grace.until(), after_lock(70));
}

TEST(PostLockLoginWatch, ANewLockStartsTheWatchAfresh) {
    Watch w;
    w.watch.begin(after_lock(0));
    w.desktop = DesktopState::locked;
    w.defer(after_lock(1));
    // A second begin resets seen_locked, so the 3-second rule for unlocked readings counts from
    // this lock.
    w.watch.begin(after_lock(100));
    EXPECT_FALSE(w.watch.seen_locked());
    w.desktop = DesktopState::unlocked;
    EXPECT_TRUE(w.defer(after_lock(101))) << "an unlocked reading 1 s after the new lock";
    // 3 seconds after the new lock the watch ends, and with these settings no grace holds the
    // tick.
    EXPECT_FALSE(w.defer(after_lock(103)));
}

}  // namespace
