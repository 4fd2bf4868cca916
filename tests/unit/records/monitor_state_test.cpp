/*
 * Tests the monitor state file and the start judgement built on it. The file is a one-line JSON
 * record of a boot identity, a session identity, the last alive time and whether the last stop was
 * clean. judge_start compares the state read back with the current boot and session to decide how
 * the previous run ended and which event, if any, to log. AliveStamp decides when the alive time
 * is due to be rewritten.
 */
#include "core/records/monitor_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/records/event_record.h"
#include "support/core/temp_folder.h"

namespace {

using core::LocalDateTime;
using core::MonitorState;
using core::PreviousRun;

const LocalDateTime NOW = core::make_local_date_time(2026, 12, 17, 15, 2, 10);
// LAST_ALIVE falls earlier on the same day as NOW, so the in-session event text spans 09:41 to
// 15:02.
const LocalDateTime LAST_ALIVE = core::make_local_date_time(2026, 12, 17, 9, 41, 5);

// The state a previous run left in boot "boot-A", session "session-1".
std::string state_text(bool clean_stop) {
    return core::monitor_state_text(
        {.boot = "boot-A", .session = "session-1", .alive_at = LAST_ALIVE, .clean_stop = clean_stop});
}

TEST(MonitorStateFile, IsWrittenOnOneLineAndReadBack) {
    // The session text holds a backslash and quotes to test JSON escaping. The 900 ms past NOW is
    // written cut to the second.
    const MonitorState state{.boot = "1b4e28ba-2fa1-11d2-883f-0016d3cca427",
                             .session = "S-1-5-21\\\"7\"",
                             .alive_at = NOW + std::chrono::milliseconds(900),
                             .clean_stop = true};
    const std::string text = core::monitor_state_text(state);
    EXPECT_EQ(
        text,
        R"({"version": 1, "boot": "1b4e28ba-2fa1-11d2-883f-0016d3cca427", "session": "S-1-5-21\\\"7\"", )"
        R"("alive_at": "2026-12-17T15:02:10", "clean_stop": true})");
    MonitorState whole = state;
    whole.alive_at = NOW;
    EXPECT_EQ(core::parse_monitor_state(text), whole) << "the moment cut to its second";

    test_support::TempFolder folder;
    const auto file = folder / core::MONITOR_STATE_FILE;
    // Writing the state whose time is already whole gives exactly the text above, so the write
    // adds nothing such as a line end.
    ASSERT_TRUE(core::write_monitor_state(file, whole));
    EXPECT_EQ(test_support::read_bytes(file), text);
    EXPECT_EQ(core::read_monitor_state(file), whole);
}

TEST(MonitorStateFile, ReadsNothingFromAnotherShape) {
    // One byte over MONITOR_IDENTITY_MAX_BYTES, so the boot identity is too long.
    const std::string long_identity(core::MONITOR_IDENTITY_MAX_BYTES + 1, 'b');
    // Any departure from the exact shape gives nullopt rather than a partial state: a wrong or
    // missing version, a missing or non-text identity, a time with a space, a numeric clean_stop,
    // a missing clean_stop, an identity that is too long, a list, truncated text or empty text.
    const std::string cases[] = {
        R"({"version": 2, "boot": "b", "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"({"boot": "b", "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"({"version": 1, "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"({"version": 1, "boot": 7, "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"({"version": 1, "boot": "b", "session": null, "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"({"version": 1, "boot": "b", "session": "s", "alive_at": "2026-12-17 15:02:10", "clean_stop": false})",
        R"({"version": 1, "boot": "b", "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": 0})",
        R"({"version": 1, "boot": "b", "session": "s", "alive_at": "2026-12-17T15:02:10"})",
        R"({"version": 1, "boot": ")" + long_identity +
            R"(", "session": "s", "alive_at": "2026-12-17T15:02:10", "clean_stop": false})",
        R"(["boot", "session"])",
        R"({"version": 1, "boot": "b")",
        "",
    };
    for (const auto& text : cases) {
        EXPECT_EQ(core::parse_monitor_state(text), std::nullopt) << text;
    }
}

// Only a matching boot and session without a clean stop counts as ended in session. It is logged
// with the span from the last alive time to now. A different session or boot, or empty current
// identities, means unclean, logged with only the last alive time. A clean stop logs nothing
// whatever the identities. A missing or malformed file gives unknown and no event.
TEST(StartJudgement, TellsHowThePreviousRunEnded) {
    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no state file
        const char* boot;
        const char* session;
        PreviousRun previous;
        std::optional<core::Event> event;
    } cases[] = {
        {"same boot and session, no clean stop: stopped by someone", state_text(false), "boot-A", "session-1",
         PreviousRun::ended_in_session, core::monitor_ended_in_session_event(NOW, LAST_ALIVE, NOW)},
        {"an earlier session of the same boot", state_text(false), "boot-A", "session-2",
         PreviousRun::ended_unclean, core::monitor_ended_unclean_event(NOW, LAST_ALIVE)},
        {"another boot", state_text(false), "boot-B", "session-1", PreviousRun::ended_unclean,
         core::monitor_ended_unclean_event(NOW, LAST_ALIVE)},
        {"identities unknown now", state_text(false), "", "", PreviousRun::ended_unclean,
         core::monitor_ended_unclean_event(NOW, LAST_ALIVE)},
        {"a clean stop in the same session", state_text(true), "boot-A", "session-1",
         PreviousRun::stopped_cleanly, std::nullopt},
        {"a clean stop before another boot", state_text(true), "boot-B", "session-9",
         PreviousRun::stopped_cleanly, std::nullopt},
        {"no previous state", std::nullopt, "boot-A", "session-1", PreviousRun::unknown, std::nullopt},
        {"a malformed state file", std::string(R"({"version": 1, "boot": "boot-A", "session": )"), "boot-A",
         "session-1", PreviousRun::unknown, std::nullopt},
    };
    for (const auto& c : cases) {
        test_support::TempFolder folder;
        if (c.file) {
            folder.write(core::MONITOR_STATE_FILE, *c.file);
        }
        const auto judged = core::judge_start(core::read_monitor_state(folder / core::MONITOR_STATE_FILE),
                                              c.boot, c.session, NOW);
        EXPECT_EQ(judged.previous, c.previous) << c.what;
        EXPECT_EQ(judged.event, c.event) << c.what;
    }
    const auto in_session =
        core::judge_start(core::parse_monitor_state(state_text(false)), "boot-A", "session-1", NOW);
    ASSERT_TRUE(in_session.event);
    EXPECT_EQ(core::event_text(*in_session.event), "監視が停止されていました（12/17 09:41〜12/17 15:02）");
}

// due is true on the first check, then once at least 60 seconds have passed since the last mark
// (59 s is not enough). It is also true whenever now is earlier than the mark. Marking at the
// set-back time restarts the minute from there.
TEST(AliveStamp, IsDueAtFirstThenOnceAMinuteAndAgainAfterTheClockWentBack) {
    core::AliveStamp stamp;
    const struct {
        const char* what;
        LocalDateTime now;
        bool due;
    } steps[] = {
        {"the first check", NOW, true},
        {"59 seconds later", NOW + std::chrono::seconds(59), false},
        {"a minute later", NOW + std::chrono::seconds(60), true},
        {"30 seconds after that", NOW + std::chrono::seconds(90), false},
        {"the clock set back an hour", NOW - std::chrono::hours(1), true},
        {"30 seconds after the new time", NOW - std::chrono::hours(1) + std::chrono::seconds(30), false},
        {"a minute after the new time", NOW - std::chrono::hours(1) + std::chrono::seconds(60), true},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(stamp.due(step.now), step.due) << step.what;
        // Only a due step is marked, so each later step is measured from the last due step's time.
        if (stamp.due(step.now)) {
            stamp.mark(step.now);
        }
    }
}

}  // namespace
