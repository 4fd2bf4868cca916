// The built monitor started as a process on a temporary data folder.

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>

#include "ravik_process.h"
#include "support/core/temp_folder.h"
#if RAVIK_PRIVATE_LOGIND
#include "support/logind/private_logind.h"
#endif

namespace {

using namespace std::chrono_literals;
using e2e::every_day_rules;
using e2e::program_path;
using e2e::RavikProcess;
using e2e::START_LIMIT;
using e2e::START_LIMIT_MS;

TEST_F(RavikProcess, ASecondStartInTheSameSessionExitsWithZeroAtOnce) {
    QProcess& first = start(folder / "local");
    wait_until_running(first, folder / "local" / "Mirevane" / "Ravik.lock");

    QProcess& second = start(folder / "local");
    ASSERT_TRUE(second.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(RavikProcess, ASecondSettingsProgramSaysSoAndExitsWithZero) {
    QProcess& first = start(folder / "local", program_path("Mirevane"));
    // The first instance has made its data folder once it holds its guard.
    ASSERT_TRUE(wait_for_file(first, folder / "local" / "Mirevane"));
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess& second = start(folder / "local", program_path("Mirevane"));
    ASSERT_TRUE(second.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "Another instance is already running. Exiting.");
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(RavikProcess, TheMutexAloneKeepsASecondInstanceOutWhenTheLockFileCannotBeMade) {
    QProcess& first = start(folder / "local");
    wait_until_running(first, folder / "local" / "Mirevane" / "Ravik.lock");

    // A data folder under a plain file cannot be created: the file guard passes, the mutex decides.
    const auto blocked = folder.write("plain-file", "x") / "sub";
    QProcess& second = start(blocked);
    ASSERT_TRUE(second.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(RavikProcess, WithoutASettingsFileItRunsAndTicksWithoutAWindow) {
    QProcess& ravik = start(folder / "local");
    wait_until_running(ravik, folder / "local" / "Mirevane" / "Ravik.lock");
    EXPECT_FALSE(ravik.waitForFinished(6000)) << "more than one tick later it still runs";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "local" / "Mirevane"));
    EXPECT_EQ(ravik.readAllStandardOutput(), "") << "nothing to report";
}

TEST_F(RavikProcess, ABrokenSettingsDocumentIsReportedOnEveryTickAndTheMonitorRuns) {
    folder.write("local/Mirevane/Mirevane.json", "{\"countdown_seconds\": ");
    QProcess& ravik = start(folder / "local");
    QByteArray output;
    // Once at start-up, once for the first tick, then once every 5 seconds.
    EXPECT_TRUE(wait_for_output(ravik, output, "Error loading settings: ", 3, START_LIMIT + 10s))
        << output.toStdString();
    EXPECT_EQ(ravik.state(), QProcess::Running);
}

// A GUI program on Windows has no console: its lines must still reach a file its starter redirected to.
TEST_F(RavikProcess, ConsoleLinesReachAFileTheOutputIsRedirectedTo) {
    folder.write("local/Mirevane/Mirevane.json", "{\"countdown_seconds\": ");
    const auto output_file = folder / "output.txt";
    processes.push_back(std::make_unique<QProcess>());
    QProcess& ravik = *processes.back();
    ravik.setProcessEnvironment(environment(folder / "local"));
    ravik.setStandardOutputFile(QString::fromStdString(output_file.string()));
    ravik.setProgram(program_path());
    ravik.start();
    ASSERT_TRUE(ravik.waitForStarted(START_LIMIT_MS));
    const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
    std::string written;
    while (written.find("Error loading settings: ") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        ravik.waitForFinished(100);
        written = test_support::read_bytes(output_file);
    }
    EXPECT_EQ(written.rfind("Error loading settings: ", 0), 0u) << written;
    EXPECT_EQ(ravik.state(), QProcess::Running);
}

TEST_F(RavikProcess, ARestrictionCountsDownAndLocksTheSession) {
    // Two windows that together cover every minute of every day.
    folder.write("local/Mirevane/Mirevane.json", every_day_rules({{"00:00", "12:00"}, {"12:00", "00:00"}}));
    QProcess& ravik = start(folder / "local", program_path(RAVIK_ACTIONS_PROGRAM));
    // Timed from the guards' lock file: the countdown opens in the first tick, after the guards.
    ASSERT_TRUE(wait_for_file(ravik, folder / "local" / "Mirevane" / "Ravik.lock"));
    QByteArray output;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_for_output(ravik, output, "Executing LockWorkStation", 1, 15s)) << output.toStdString();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 4s) << "the countdown of 5 seconds runs first";
    EXPECT_LE(waited, 12s);
    // The line is written just before the command runs.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::string log;
    while (log.find(RAVIK_LOCK_RECORD) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        ravik.waitForFinished(100);
        log = test_support::read_bytes(folder / "stand-in.log");
    }
    EXPECT_NE(log.find(RAVIK_LOCK_RECORD), std::string::npos) << log;
}

}  // namespace

namespace {

TEST_F(RavikProcess, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
    if (!RAVIK_HAS_X_DISPLAY) {
        GTEST_SKIP() << "Windows always has a display";
    }
    processes.push_back(std::make_unique<QProcess>());
    QProcess& ravik = *processes.back();
    QProcessEnvironment values = environment(folder / "local");
    values.remove("DISPLAY");
    values.remove("WAYLAND_DISPLAY");
    values.insert("QT_QPA_PLATFORM", "xcb");
    ravik.setProcessEnvironment(values);
    ravik.setProgram(program_path());
    ravik.start();
    ASSERT_TRUE(ravik.waitForFinished(START_LIMIT_MS));
    EXPECT_EQ(ravik.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(ravik.exitCode(), 1);
    const QByteArray error = ravik.readAllStandardError();
    EXPECT_TRUE(error.contains("Ravik: no display was found")) << error.toStdString();
}

}  // namespace

namespace {

// The day's allowance of one minute, 55 seconds of it already used: the monitor counts the last seconds
// itself, opens the countdown (no rule exists, so the allowance is its reason) and locks. On Linux the
// desktop state comes from a stand-in logind on a private bus; under Wine from Wine's input desktop.
TEST_F(RavikProcess, TheLastSecondsOfTheAllowanceAreCountedAndTheSessionIsLocked) {
#if RAVIK_PRIVATE_LOGIND
    test_support::PrivateLogind logind;
    ASSERT_TRUE(logind.ready()) << logind.failure();
    logind.add_session("e2e");
    extra_environment = {{"DBUS_SYSTEM_BUS_ADDRESS", QString::fromStdString(logind.address())},
                         {"XDG_SESSION_ID", "e2e"}};
#endif
    folder.write("local/Mirevane/Mirevane.json", R"({"countdown_seconds": 5, "rules": [],
        "available_time": {"enabled": true, "minutes_by_day": {"sun": 1, "mon": 1, "tue": 1, "wed": 1,
                                                               "thu": 1, "fri": 1, "sat": 1, "hol": 1}}})");
    // Today and tomorrow alike, so that the case does not depend on the hour it runs at.
    const QDate today = QDate::currentDate();
    const std::string first = today.toString(Qt::ISODate).toStdString();
    const std::string second = today.addDays(1).toString(Qt::ISODate).toStdString();
    const auto usage_file = folder / "local" / "Mirevane" / "Mirevane_available_time_usage.json";
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {")" + first + R"(": 55, ")" + second + R"(": 55}})");

    QProcess& ravik = start(folder / "local", program_path(RAVIK_ACTIONS_PROGRAM));
    ASSERT_TRUE(wait_for_file(ravik, folder / "local" / "Mirevane" / "Ravik.lock"));
    QByteArray output;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_for_output(ravik, output, "Executing LockWorkStation", 1, 30s)) << output.toStdString();
    EXPECT_GE(std::chrono::steady_clock::now() - started, 9s)
        << "at least one tick of counting (5 s) and the countdown (5 s)";

    // The documented form: two-space indent, the dates in the order first added, whole seconds.
    const QString written = QString::fromStdString(test_support::read_bytes(usage_file));
    const QRegularExpression form(QString::fromStdString("^\\{\n  \"version\": 1,\n  \"dates\": \\{\n    \"" +
                                                         first + "\": (\\d+),\n    \"" + second +
                                                         "\": (\\d+)\n  \\}\n\\}$"));
    const auto match = form.match(written);
    ASSERT_TRUE(match.hasMatch()) << written.toStdString();
    const int totals[] = {match.captured(1).toInt(), match.captured(2).toInt()};
    EXPECT_TRUE((totals[0] >= 60 && totals[1] == 55) || (totals[0] == 55 && totals[1] >= 60))
        << "one day's total reached the minute: " << written.toStdString();
}

}  // namespace

namespace {

// The notices before a rule window at 22:00 with leads of 10 and 1 minutes, on the monitor's twin whose
// clock starts at 21:49 on a Monday and runs thirty times faster (so on Windows too, where libfaketime does
// not reach): the two notices come nine of the monitor's minutes apart, then the countdown and the lock.
TEST_F(RavikProcess, TwoNoticesComeBeforeARuleWindowThenTheCountdown) {
    folder.write("local/Mirevane/Mirevane.json", every_day_rules({{"22:00", "22:30"}}));
    folder.write("local/Mirevane/Mirevane_notices.json",
                 R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})");
    extra_environment = {{"TWIN_CLOCK", "2026-12-14T21:49:00 x30"}};

    QProcess& ravik = start(folder / "local", program_path("tests/RavikStandIns"));
    QByteArray output;
    ASSERT_TRUE(wait_for_output(ravik, output, "Notice shown: rule window, 10 min ahead", 1, START_LIMIT))
        << output.toStdString();
    const auto first = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_for_output(ravik, output, "Notice shown: rule window, 1 min ahead", 1, 40s))
        << output.toStdString();
    const auto second = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_for_output(ravik, output, "Executing LockWorkStation", 1, 20s)) << output.toStdString();
    const auto locked = std::chrono::steady_clock::now();

    // Nine minutes are 18 seconds here; 65 seconds (to 22:00, then the countdown) are about two.
    EXPECT_GE(second - first, 15s);
    EXPECT_LE(second - first, 22s);
    EXPECT_GE(locked - second, 1s);
    EXPECT_LE(locked - second, 6s);
    EXPECT_EQ(output.count("Notice shown"), 2) << output.toStdString();
    EXPECT_TRUE(output.contains("Notices on: 10, 1 min ahead.")) << output.toStdString();
}

}  // namespace
