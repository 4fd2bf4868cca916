// The built monitor started as a process on a temporary data folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <thread>

#include "support/core/temp_folder.h"

namespace {

using namespace std::chrono_literals;

// The program in the programs' folder (Windows adds ".exe" itself).
QString program_path(const char* name = "Ravik") {
    return qEnvironmentVariable("RAVIK_BIN_DIR") + "/" + name;
}

class RavikProcess : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("RAVIK_BIN_DIR"))
            << "RAVIK_BIN_DIR names the programs' folder";
        std::filesystem::create_directories(folder / "local");
    }

    void TearDown() override {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QProcessEnvironment environment(const std::filesystem::path& local) const {
        auto values = QProcessEnvironment::systemEnvironment();
        values.insert("LOCALAPPDATA", QString::fromStdString(local.string()));
        values.insert("QT_QPA_PLATFORM", "offscreen");
        // Recording stand-ins for the commands that would lock, suspend or power off this machine.
        values.insert("PATH", QString::fromStdString(stand_ins().string()) + QDir::listSeparator() +
                                  values.value("PATH"));
        values.insert("STAND_IN_LOG", QString::fromStdString((folder / "stand-in.log").string()));
        return values;
    }

    std::filesystem::path stand_ins() const {
        const auto path = folder / "stand-ins";
        if (!std::filesystem::exists(path)) {
            for (const char* name : {"loginctl", "systemctl", "xdg-open"}) {
                const auto script =
                    folder.write(std::string("stand-ins/") + name,
                                 "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$STAND_IN_LOG\"\n");
                std::filesystem::permissions(script, std::filesystem::perms::owner_all);
            }
        }
        return path;
    }

    QProcess& start(const std::filesystem::path& local, const QString& program = program_path()) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.setProcessEnvironment(environment(local));
        process.setProgram(program);
        process.start();
        EXPECT_TRUE(process.waitForStarted(10000));
        return process;
    }

    // Waits until the process's standard output holds `count` lines that contain `text`.
    static bool wait_for_output(QProcess& process, QByteArray& output, const QByteArray& text, int count,
                                std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            process.waitForReadyRead(200);
            output += process.readAllStandardOutput();
            if (output.count(text) >= count) {
                return true;
            }
        }
        return false;
    }

    // The first instance holds its guards once its data folder and lock file exist and it keeps running.
    static void wait_until_running(QProcess& process, const std::filesystem::path& lock_file) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(lock_file) && std::chrono::steady_clock::now() < deadline) {
            process.waitForFinished(50);
        }
        EXPECT_FALSE(process.waitForFinished(1000)) << "the first instance keeps running";
    }

    test_support::TempFolder folder;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(RavikProcess, ASecondStartInTheSameSessionExitsWithZeroAtOnce) {
    QProcess& first = start(folder / "local");
    wait_until_running(first, folder / "local" / "Mirevane" / "Ravik.lock");

    QProcess& second = start(folder / "local");
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(RavikProcess, ASecondSettingsProgramSaysSoAndExitsWithZero) {
    QProcess& first = start(folder / "local", program_path("Mirevane"));
    // The first instance has made its data folder once it holds its guard.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(folder / "local" / "Mirevane") &&
           std::chrono::steady_clock::now() < deadline) {
        first.waitForFinished(50);
    }
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess& second = start(folder / "local", program_path("Mirevane"));
    ASSERT_TRUE(second.waitForFinished(10000));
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
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(RavikProcess, WithoutASettingsFileItRunsAndTicksWithoutAWindow) {
    QProcess& ravik = start(folder / "local");
    EXPECT_FALSE(ravik.waitForFinished(6000)) << "more than one tick later it still runs";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "local" / "Mirevane"));
    EXPECT_EQ(ravik.readAllStandardOutput(), "") << "nothing to report";
}

TEST_F(RavikProcess, ABrokenSettingsDocumentIsReportedOnEveryTickAndTheMonitorRuns) {
    folder.write("local/Mirevane/Mirevane.json", "{\"countdown_seconds\": ");
    QProcess& ravik = start(folder / "local");
    QByteArray output;
    // Once at start-up, once for the first tick, then once every 5 seconds.
    EXPECT_TRUE(wait_for_output(ravik, output, "Error loading settings: ", 3, 15s)) << output.toStdString();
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
    ASSERT_TRUE(ravik.waitForStarted(10000));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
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
    const std::string days = R"({"sun": true, "mon": true, "tue": true, "wed": true, "thu": true, "fri": true,
                                 "sat": true, "hol": true})";
    folder.write("local/Mirevane/Mirevane.json",
                 R"({"countdown_seconds": 5, "rules": [
                     {"id": 1, "name": "a", "active": true, "start_time": "00:00", "end_time": "12:00", "days": )" +
                     days + R"(},
                     {"id": 2, "name": "b", "active": true, "start_time": "12:00", "end_time": "00:00", "days": )" +
                     days + "}]}");
    QProcess& ravik = start(folder / "local", program_path(RAVIK_ACTIONS_PROGRAM));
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
    ASSERT_TRUE(ravik.waitForFinished(10000));
    EXPECT_EQ(ravik.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(ravik.exitCode(), 1);
    const QByteArray error = ravik.readAllStandardError();
    EXPECT_TRUE(error.contains("Ravik: no display was found")) << error.toStdString();
}

}  // namespace
