/*
 * Tests the login grace period: how its length is read from the settings text and clamped, when it
 * starts at start-up or after a lock, and how long it holds. The Grace fixture fills settings
 * through the same text reader the monitor uses, then forwards each call to one LoginGracePeriod.
 * The start calls pass the settings directly, while active and start_if_restricted go through a
 * TickSnapshot built fresh from them. A test can therefore change login_grace_enabled or
 * restricted between calls, and the grace sees the change at its next query.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/monitor/login_grace_period.h"

namespace {

using core::Json;
using core::LocalDateTime;

// Every case falls on the same date, so only the clock part varies between cases.
LocalDateTime at(int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, 14, hour, minute, second);
}

// A grace over settings the test changes, with a restriction that applies when the test says so.
struct Grace {
    core::MonitorSettings settings;
    core::HolidayCalendar calendar;
    // This flag is handed to the grace as the answer to whether a restriction applies; it stays
    // false unless a case sets it, so no grace starts by default.
    bool restricted = false;
    core::LoginGracePeriod grace;

    // The setting of the grace's length as the document holds it, read as the monitor reads it.
    explicit Grace(bool enabled, Json seconds = 60) {
        settings.login_grace_enabled = enabled;
        // The seconds value is wrapped in a JSON object and serialized, so strings and null take
        // the same parse path as a saved settings file.
        core::read_monitor_settings_text(Json{{"login_grace_seconds", std::move(seconds)}}.dump(), settings);
    }

    // The snapshot has no open rule, an undetermined desktop and no countdown, so only now and the
    // settings can sway the grace.
    core::TickSnapshot tick(LocalDateTime now) const {
        return {.now = now,
                .settings = settings,
                .calendar = calendar,
                .open_rule = std::nullopt,
                .desktop = core::DesktopState::undetermined,
                .countdown_active = false};
    }
    void start(LocalDateTime now) { grace.start(now, settings); }
    void initialize_at_startup(LocalDateTime now) { grace.initialize_at_startup(now, settings, restricted); }
    bool start_if_restricted(LocalDateTime now) { return grace.start_if_restricted(tick(now), restricted); }
    bool active(LocalDateTime now) { return grace.active(tick(now)); }
};

TEST(LoginGrace, ItsLengthIsTheSettingClampedToOneToThreeHundredSeconds) {
    struct Case {
        Json setting;
        double seconds;
    };
    // 0 is raised to 1 and 1000 is lowered to 300, while a string or a null falls back to 60
    // seconds.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{45, 45}, Case{300, 300}, Case{1000, 300},
                          Case{"not a number", 60}, Case{nullptr, 60}}) {
        Grace g(true, c.setting);
        g.start(at(12, 0));
        // The end is the start plus the clamped length; for example 12:00 with a setting of 45
        // gives 12:00:45.
        EXPECT_EQ(g.grace.until(), core::add_seconds(at(12, 0), c.seconds)) << c.setting.dump();
    }
}

TEST(LoginGrace, AtStartUpItStartsOnlyWhenSwitchedOnAndARestrictionApplies) {
    struct Case {
        const char* name;
        bool enabled;
        bool restricted;
        std::optional<LocalDateTime> expected;
    };
    // Only the first case starts a grace, ending at 12:01, which is 12:00 plus the 60 seconds left
    // at their default.
    const Case cases[] = {
        {"on, restricted", true, true, at(12, 1)},
        {"on, nothing restricted", true, false, std::nullopt},
        {"off, restricted", false, true, std::nullopt},
        {"off, nothing restricted", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        Grace g(c.enabled);
        g.restricted = c.restricted;
        g.initialize_at_startup(at(12, 0));
        EXPECT_EQ(g.grace.until(), c.expected) << c.name;
    }
}

TEST(LoginGrace, TheDecisionAfterALockStartsAGraceOnlyWhenSwitchedOnAndARestrictionApplies) {
    struct Case {
        const char* name;
        bool enabled;
        bool restricted;
        bool started;
    };
    const Case cases[] = {
        {"on, restricted", true, true, true},
        {"on, nothing restricted", true, false, false},
        {"off, restricted", false, true, false},
    };
    for (const Case& c : cases) {
        Grace g(c.enabled, 30);
        g.restricted = c.restricted;
        EXPECT_EQ(g.start_if_restricted(at(12, 0)), c.started) << c.name;
        // With a length of 30 seconds, a started grace ends at 12:00:30; a decision not to start
        // leaves until empty.
        EXPECT_EQ(g.grace.until(), c.started ? std::optional(at(12, 0, 30)) : std::nullopt) << c.name;
    }
}

TEST(LoginGrace, ItHoldsUntilItsEndUnlessSwitchedOffAndIsForgottenOnceOver) {
    struct Case {
        const char* name;
        bool enabled_when_asked;
        LocalDateTime asked;
        bool active;
    };
    // A 60-second grace from 12:00 holds on the half-open span [12:00, 12:01): 59.999 seconds is
    // inside it and 12:01 itself is not.
    const Case cases[] = {
        {"at its start", true, at(12, 0), true},
        {"just before its end", true, at(12, 0, 59.999), true},
        {"at its end", true, at(12, 1), false},
        {"after its end", true, at(13, 0), false},
        {"switched off meanwhile", false, at(12, 0, 10), false},
    };
    for (const Case& c : cases) {
        Grace g(true);
        g.start(at(12, 0));
        g.settings.login_grace_enabled = c.enabled_when_asked;
        EXPECT_EQ(g.active(c.asked), c.active) << c.name;
        // Asking active also prunes the grace: an ended or switched-off grace has its end dropped.
        EXPECT_EQ(g.grace.until().has_value(), c.active) << c.name << ": an ended grace is forgotten";
        g.settings.login_grace_enabled = true;
        // 12:00:30 lies inside the original span, so a grace that was forgotten stays gone, while
        // one still running answers true.
        EXPECT_EQ(g.active(at(12, 0, 30)), c.active) << c.name << ": switching on again revives nothing";
    }
}

TEST(LoginGrace, NoGraceWithoutAStartAndNoneAfterClear) {
    Grace g(true);
    EXPECT_FALSE(g.active(at(12, 0)));
    g.start(at(12, 0));
    // After clear, even a time inside the old span finds no grace.
    g.grace.clear();
    EXPECT_FALSE(g.active(at(12, 0, 1)));
}

}  // namespace
