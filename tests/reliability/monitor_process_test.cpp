// The built monitor started on a data folder full of hostile files (POSIX): a named pipe as its settings
// document, a link to /dev/zero as its holiday file, a sparse usage file of 3 GiB, a loop of links as its
// override file. It keeps ticking every 5 seconds, reports what it cannot read, takes a valid settings
// document as soon as one is saved, and enforces it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <fstream>

#include "core/settings/settings_document.h"
#include "platform/paths.h"
#include "support/core/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Loading Qt on a busy machine can take long; only a hang should reach it.
constexpr auto START_LIMIT = 60s;
// One tick every 5 seconds; a tick later than this has stalled.
constexpr auto LONGEST_TICK_INTERVAL = 7s;

// The monitor's standard output, line by line with the moment each arrived.
class MonitorOutput {
  public:
    explicit MonitorOutput(QProcess& process) : process_(process) {}

    // Waits until `count` lines containing `text` arrived since line `from`; their arrival moments.
    std::vector<Clock::time_point> wait_for(const std::string& text, std::size_t count, Clock::duration limit,
                                            std::size_t from = 0) {
        const auto deadline = Clock::now() + limit;
        while (true) {
            std::vector<Clock::time_point> found;
            for (std::size_t i = from; i < lines_.size(); ++i) {
                if (lines_[i].first.find(text) != std::string::npos) {
                    found.push_back(lines_[i].second);
                }
            }
            if (found.size() >= count || Clock::now() >= deadline ||
                process_.state() == QProcess::NotRunning) {
                return found;
            }
            process_.waitForReadyRead(100);
            take();
        }
    }

    std::size_t size() const { return lines_.size(); }
    // The first line from `from` on that contains `text`; size() when there is none.
    std::size_t find(const std::string& text, std::size_t from) const {
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (lines_[i].first.find(text) != std::string::npos) {
                return i;
            }
        }
        return lines_.size();
    }
    std::string text(std::size_t from = 0) const {
        std::string all;
        for (std::size_t i = from; i < lines_.size(); ++i) {
            all += lines_[i].first + "\n";
        }
        return all;
    }

  private:
    void take() {
        pending_ += process_.readAllStandardOutput().toStdString();
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            lines_.emplace_back(pending_.substr(0, end), Clock::now());
            pending_.erase(0, end + 1);
        }
    }

    QProcess& process_;
    std::string pending_;
    std::vector<std::pair<std::string, Clock::time_point>> lines_;
};

// Saves a document as the settings program does: a new file that replaces the old one in one step.
void save_settings(const std::filesystem::path& file, const core::SettingsDocument& document) {
    const auto saved = core::save_settings_document(file, document);
    ASSERT_TRUE(saved.ok()) << saved.error().message;
}

core::SettingsDocument allowance_document(const std::filesystem::path& holiday_file) {
    core::SettingsDocument document;
    document.countdown_seconds = 5;
    document.holiday_file = platform::path_to_utf8(holiday_file);
    document.available_time_enabled = true;
    document.minutes_by_day.fill(1);
    return document;
}

// Two windows that together cover every minute of every day.
core::SettingsDocument restricting_document() {
    core::SettingsDocument document;
    document.countdown_seconds = 5;
    for (const auto& [start, end] : {std::pair{"00:00", "12:00"}, std::pair{"12:00", "00:00"}}) {
        core::RuleRecord rule;
        rule.id = static_cast<int>(document.rules.size()) + 1;
        rule.name = "always";
        rule.start_time = start;
        rule.end_time = end;
        rule.days.fill(true);
        document.rules.push_back(rule);
    }
    return document;
}

void sparse_file(const std::filesystem::path& file, std::uintmax_t size) {
    std::ofstream(file, std::ios::binary).put('{');
    std::filesystem::resize_file(file, size);
}

TEST(MonitorAmongHostileFilesTest, KeepsTickingAndTakesTheNextValidSettings) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("RAVIK_BIN_DIR")) << "RAVIK_BIN_DIR names the programs' folder";
    const test_support::TempFolder folder;
    const auto data = folder / "local" / "Mirevane";
    std::filesystem::create_directories(data);
    const auto settings = data / "Mirevane.json";
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", data / "syukujitsu.csv");
    sparse_file(data / "Mirevane_available_time_usage.json", std::uintmax_t{3} << 30);
    std::filesystem::create_symlink(data / "loop", data / "Mirevane_admin_override.json");
    std::filesystem::create_symlink(data / "Mirevane_admin_override.json", data / "loop");
    const auto holidays_too_large = data / "huge.csv";
    sparse_file(holidays_too_large, std::uintmax_t{1} << 30);

    // Recording stand-ins for the commands that would lock, suspend or power off this machine.
    for (const char* name : {"loginctl", "systemctl", "xdg-open"}) {
        const auto script = folder.write(std::string("stand-ins/") + name,
                                         "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$STAND_IN_LOG\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LOCALAPPDATA", QString::fromStdString((folder / "local").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PATH", QString::fromStdString((folder / "stand-ins").string()) +
                                   QDir::listSeparator() + environment.value("PATH"));
    environment.insert("STAND_IN_LOG", QString::fromStdString((folder / "stand-in.log").string()));

    QProcess ravik;
    ravik.setProcessEnvironment(environment);
    ravik.setProgram(qEnvironmentVariable("RAVIK_BIN_DIR") + "/Ravik");
    ravik.start();
    ASSERT_TRUE(ravik.waitForStarted(std::chrono::milliseconds(START_LIMIT).count()));
    MonitorOutput output(ravik);

    // Start-up, the first tick and the one 5 seconds later each report the pipe and the device.
    const auto unreadable =
        output.wait_for("Error loading settings: not a regular file", 3, START_LIMIT + 10s);
    ASSERT_EQ(unreadable.size(), 3u) << output.text();
    EXPECT_NE(output.text().find("Error loading holiday file: not a regular file"), std::string::npos)
        << output.text();

    // A valid document arrives: its holiday file is far too large, the allowance reads the usage file on
    // every tick, and the ticks come every 5 seconds.
    save_settings(settings, allowance_document(holidays_too_large));
    const std::size_t saved_at = output.size();
    const auto ticks =
        output.wait_for("Error loading holiday file: the file is larger than", 3, 20s, saved_at);
    ASSERT_EQ(ticks.size(), 3u) << output.text(saved_at);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], LONGEST_TICK_INTERVAL) << "tick " << i << " came late";
    }
    const std::size_t taken = output.find("Error loading holiday file: the file is larger than", saved_at);
    EXPECT_EQ(output.find("Error loading settings", taken), output.size()) << output.text(saved_at);

    // A rule that always applies: the next tick counts down and locks.
    save_settings(settings, restricting_document());
    const auto locked = output.wait_for("Executing LockWorkStation", 1, 20s, output.size());
    EXPECT_EQ(locked.size(), 1u) << output.text(saved_at);
    EXPECT_EQ(ravik.state(), QProcess::Running);

    ravik.kill();
    ravik.waitForFinished(5000);
}

}  // namespace
