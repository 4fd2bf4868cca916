// The record a parent reads after the built monitor was ended: from outside (SIGKILL, TerminateProcess) it
// shows the gap; with its login session it shows a clean stop.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <chrono>
#include <string>
#include <vector>

#include "ravik_process.h"
#include "support/core/temp_folder.h"
#if RAVIK_PRIVATE_LOGIND
#include "support/logind/private_logind.h"
#endif

namespace {

using e2e::RavikProcess;
using e2e::START_LIMIT;
using e2e::START_LIMIT_MS;

// The events in the data folder's record, oldest first.
QJsonArray recorded_events(const std::filesystem::path& local) {
    const auto bytes = test_support::read_bytes(local / "Mirevane" / "Mirevane_events.json");
    return QJsonDocument::fromJson(QByteArray::fromStdString(bytes))["events"].toArray();
}

// Their kinds, oldest first.
std::vector<std::string> recorded_kinds(const std::filesystem::path& local) {
    std::vector<std::string> kinds;
    for (const auto& event : recorded_events(local)) {
        kinds.push_back(event.toObject()["kind"].toString().toStdString());
    }
    return kinds;
}

// Waits while `process` runs until the record holds `count` events (or the start limit passes).
void wait_for_events(QProcess& process, const std::filesystem::path& local, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
    while (recorded_kinds(local).size() < count && std::chrono::steady_clock::now() < deadline) {
        process.waitForFinished(100);
    }
}

// Ended from outside (SIGKILL, TerminateProcess) and started again in the same logon session: the record
// shows the gap, from the moment the first run was last seen alive to the second start.
TEST_F(RavikProcess, EndedFromOutsideAndStartedAgainTheRecordShowsTheGap) {
    // On Linux the session is the one named in the environment (Windows takes the token's).
    extra_environment = {{"XDG_SESSION_ID", "e2e"}};
    const auto local = folder / "local";
    const auto state = local / "Mirevane" / "Ravik_state.json";
    QProcess& first = start(local);
    ASSERT_TRUE(wait_for_file(first, state));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(recorded_kinds(local), std::vector<std::string>{"monitor_started"});

    QProcess& second = start(local);
    wait_for_events(second, local, 3);
    EXPECT_EQ(recorded_kinds(local),
              (std::vector<std::string>{"monitor_started", "monitor_ended_in_session", "monitor_started"}));
    const QJsonArray events = recorded_events(local);
    ASSERT_EQ(events.size(), 3);
    const QJsonObject gap = events[1].toObject()["detail"].toObject();
    EXPECT_EQ(gap["from"].toString(), events[0].toObject()["at"].toString())
        << "last seen alive at its start";
    EXPECT_LE(gap["from"].toString(), gap["to"].toString());
    EXPECT_EQ(gap["to"].toString(), events[2].toObject()["at"].toString());
}

#if RAVIK_PRIVATE_LOGIND
// Ended by the end of its login session (logind says the session is closing when SIGTERM comes): the record
// says it stopped, the state says so, and the next start finds no gap. The same signal while the session
// goes on is no clean stop.
TEST_F(RavikProcess, EndedWithItsSessionItRecordsACleanStop) {
    test_support::PrivateLogind logind;
    ASSERT_TRUE(logind.ready()) << logind.failure();
    logind.add_session("e2e");
    extra_environment = {{"DBUS_SYSTEM_BUS_ADDRESS", QString::fromStdString(logind.address())},
                         {"XDG_SESSION_ID", "e2e"}};
    const auto local = folder / "local";
    const auto state = local / "Mirevane" / "Ravik_state.json";

    QProcess& first = start(local);
    ASSERT_TRUE(wait_for_file(first, state));
    logind.set_state("e2e", "closing");
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << "the program ended itself";
    EXPECT_EQ(recorded_kinds(local).empty() ? std::string() : recorded_kinds(local).back(),
              "monitor_stopped");
    EXPECT_NE(test_support::read_bytes(state).find("\"clean_stop\": true"), std::string::npos)
        << test_support::read_bytes(state);

    logind.set_state("e2e", "active");
    QProcess& second = start(local);
    wait_for_events(second, local, 3);
    EXPECT_EQ(recorded_kinds(local),
              (std::vector<std::string>{"monitor_started", "monitor_stopped", "monitor_started"}));

    // SIGTERM while the session goes on (someone ended it): no clean stop, the next start shows the gap.
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(test_support::read_bytes(state).find("\"clean_stop\": true"), std::string::npos);
    QProcess& third = start(local);
    wait_for_events(third, local, 5);
    ASSERT_EQ(recorded_kinds(local).size(), 5u);
    EXPECT_EQ(recorded_kinds(local)[3], "monitor_ended_in_session");
}
#endif

}  // namespace
