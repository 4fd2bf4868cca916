// The monitor's record in virtual time: what a start records after each kind of previous end, the moment it
// was last seen alive written once a minute (not on every tick), and the clean stop at the session's end.

#include "monitor/records/monitor_record.h"

#include <gtest/gtest.h>

#include "core/records/event_record.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"

namespace {

using namespace std::chrono_literals;

// The record writes events and its state to files in a temp folder and reports failures through
// the line callback into `lines`; virtual time starts at 15:00.
class MonitorRecordTest : public testing::Test {
  protected:
    static core::LocalDateTime at(int hour, int minute, int second = 0) {
        return core::make_local_date_time(2026, 12, 17, hour, minute, second);
    }
    std::filesystem::path events_file() const { return folder / "Mirevane_events.json"; }
    std::filesystem::path state_file() const { return folder / "Ravik_state.json"; }
    std::vector<std::string> kinds() const {
        std::vector<std::string> found;
        for (const auto& event : core::read_events(events_file())) {
            found.push_back(event.kind);
        }
        return found;
    }
    // The default identity, boot-1 and session-1, is the one the "same session" cases compare
    // against.
    monitor::MonitorRecord make(platform::SessionIdentity identity = {"boot-1", "session-1"}) {
        return monitor::MonitorRecord(time, {events_file(), state_file()}, std::move(identity),
                                      [this](std::string_view line) { lines.emplace_back(line); });
    }

    test_support::TempFolder folder;
    test_support::VirtualTime time{at(15, 0)};
    std::vector<std::string> lines;
};

TEST_F(MonitorRecordTest, AStartRecordsHowThePreviousRunEnded) {
    const struct {
        const char* what;
        std::optional<core::MonitorState> previous;
        std::vector<std::string> kinds;
    } cases[] = {
        {"the first start", std::nullopt, {"monitor_started"}},
        {"a clean stop", core::MonitorState{"boot-1", "session-1", at(14, 0), true}, {"monitor_started"}},
        {"ended in this session",
         core::MonitorState{"boot-1", "session-1", at(14, 0), false},
         {"monitor_ended_in_session", "monitor_started"}},
        {"an earlier session",
         core::MonitorState{"boot-1", "session-0", at(14, 0), false},
         {"monitor_ended_unclean", "monitor_started"}},
        {"an earlier boot",
         core::MonitorState{"boot-0", "session-1", at(14, 0), false},
         {"monitor_ended_unclean", "monitor_started"}},
    };
    // Both files are removed first so no case sees the state an earlier case left.
    for (const auto& c : cases) {
        std::filesystem::remove(events_file());
        std::filesystem::remove(state_file());
        if (c.previous) {
            ASSERT_TRUE(core::write_monitor_state(state_file(), *c.previous));
        }
        // A previous state is compared with this run's identity: a clean stop records only the
        // start, an unclean end with the same boot and session records monitor_ended_in_session,
        // and a different session or boot records monitor_ended_unclean.
        auto record = make();
        record.start();
        EXPECT_EQ(kinds(), c.kinds) << c.what;
        const auto state = core::read_monitor_state(state_file());
        ASSERT_TRUE(state.has_value()) << c.what;
        // Whatever came before, start rewrites the state with this run's identity, the start
        // moment and clean_stop false.
        EXPECT_EQ(*state, (core::MonitorState{"boot-1", "session-1", at(15, 0), false})) << c.what;
    }
}

TEST_F(MonitorRecordTest, TheMomentAliveIsWrittenOnATickOnceAMinuteAndNotAfterACleanStop) {
    auto record = make();
    record.start();
    // Ticks every 5 seconds for a minute: no write until a minute has passed.
    for (int second = 5; second < 60; second += 5) {
        record.on_tick(at(15, 0, second));
    }
    // Eleven ticks from 15:00:05 to 15:00:55 leave alive_at at 15:00, the value start wrote.
    EXPECT_EQ(core::read_monitor_state(state_file())->alive_at, at(15, 0));
    record.on_tick(at(15, 1));
    EXPECT_EQ(core::read_monitor_state(state_file())->alive_at, at(15, 1));
    // Only thirty seconds after the last write, so nothing is written.
    record.on_tick(at(15, 1, 30));
    EXPECT_EQ(core::read_monitor_state(state_file())->alive_at, at(15, 1));
    record.on_tick(at(15, 11));  // after a countdown: the next tick writes
    EXPECT_EQ(core::read_monitor_state(state_file())->alive_at, at(15, 11));
    // The clock moves from 15:00 to 15:11, and the stop stamps that moment.
    time.advance(11min);  // the clock at the stop

    record.stop_for_session_end();
    record.stop_for_session_end();  // once only
    // The second stop adds no event: only one monitor_stopped is recorded.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"monitor_started", "monitor_stopped"}));
    EXPECT_EQ(*core::read_monitor_state(state_file()),
              (core::MonitorState{"boot-1", "session-1", at(15, 11), true}));
    // The tick is a full 19 minutes later, yet the state stays as the stop left it.
    record.on_tick(at(15, 30));
    EXPECT_TRUE(core::read_monitor_state(state_file())->clean_stop) << "no stamp after the stop";
}

TEST_F(MonitorRecordTest, AFileThatCannotBeWrittenIsOneConsoleLineAndNoStop) {
    // A folder at the events path makes every event write fail.
    std::filesystem::create_directories(events_file());  // a folder where the record would be
    auto record = make();
    record.start();
    record.record(core::time_skip_event(time.now(), 3600));
    // Two console lines are expected after the start and one recorded event, the first a save
    // failure; nothing stops the run, and the state file, at its own path, is still written.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Failed to save event record: ")) << lines[0];
    EXPECT_TRUE(core::read_monitor_state(state_file()).has_value()) << "the state is written all the same";
}

}  // namespace
