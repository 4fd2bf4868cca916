#pragma once

// The fixture of the end-to-end cases: the built monitor (or its twin) started as a process on a temporary
// data folder, with recording stand-ins for the commands that would lock, suspend or power off this machine.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/core/temp_folder.h"

namespace e2e {

using namespace std::chrono_literals;

// How long a program may take to start and get going: under Wine on a busy two-core machine, loading Qt
// alone can take tens of seconds. Only a hang should ever reach it.
inline constexpr auto START_LIMIT = 60s;
inline constexpr int START_LIMIT_MS = std::chrono::milliseconds(START_LIMIT).count();

// The program in the programs' folder (Windows adds ".exe" itself).
inline QString program_path(const char* name = "Ravik") {
    return qEnvironmentVariable("RAVIK_BIN_DIR") + "/" + name;
}

// A settings document with a countdown of 5 seconds and one active rule per window (start, end) on every
// day and holiday.
inline std::string every_day_rules(const std::vector<std::pair<std::string, std::string>>& windows) {
    const std::string days = R"({"sun": true, "mon": true, "tue": true, "wed": true, "thu": true, "fri": true,
                                 "sat": true, "hol": true})";
    std::string rules;
    int id = 0;
    for (const auto& [start, end] : windows) {
        ++id;
        rules += std::string(rules.empty() ? "" : ", ") + R"({"id": )" + std::to_string(id) +
                 R"(, "name": "r)" + std::to_string(id) + R"(", "active": true, "start_time": ")" + start +
                 R"(", "end_time": ")" + end + R"(", "days": )" + days + "}";
    }
    return R"({"countdown_seconds": 5, "rules": [)" + rules + "]}";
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
        for (const auto& [name, value] : extra_environment) {
            values.insert(name, value);
        }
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
        EXPECT_TRUE(process.waitForStarted(START_LIMIT_MS));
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

    // Waits until `path` exists while the process runs; false when it did not appear in time.
    static bool wait_for_file(QProcess& process, const std::filesystem::path& path) {
        const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
            process.waitForFinished(20);
        }
        return std::filesystem::exists(path);
    }

    // The first instance holds its guards once its data folder and lock file exist and it keeps running.
    static void wait_until_running(QProcess& process, const std::filesystem::path& lock_file) {
        EXPECT_TRUE(wait_for_file(process, lock_file));
        EXPECT_FALSE(process.waitForFinished(1000)) << "the first instance keeps running";
    }

    test_support::TempFolder folder;
    std::vector<std::pair<QString, QString>> extra_environment;
    std::vector<std::unique_ptr<QProcess>> processes;
};

}  // namespace e2e
