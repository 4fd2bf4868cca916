#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/json_values.h"
#include "monitor/countdown/lock_window.h"
#include "monitor/ravik_app.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"
#include "support/widgets/recording_duties.h"
#include "support/widgets/scripted_prompts.h"

namespace test_support {

// The countdown window on screen, or null. A closed window may linger until its deferred deletion; it is
// hidden by then.
inline monitor::LockWindow* visible_countdown_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<monitor::LockWindow*>(widget);
        if (window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Deletes the windows whose deletion was deferred, as the event loop would.
inline void flush_deferred_deletes() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A monitor on a temporary data folder, in virtual time, with scripted prompts, recording duties and its
// console lines kept.
class MonitorFixture : public testing::Test {
  protected:
    // 2026-12-14 is a Monday.
    static core::LocalDateTime monday(int hour, int minute, double second = 0) {
        return core::make_local_date_time(2026, 12, 14, hour, minute, second);
    }

    explicit MonitorFixture(core::LocalDateTime start = monday(12, 0))
        : time(start), environment({{"LOCALAPPDATA", platform::path_to_utf8(folder.path())}}) {}

    std::filesystem::path data_path(std::string_view name) const {
        return folder / "Mirevane" / std::string(name);
    }

    void write_settings_text(const std::string& text) {
        std::filesystem::create_directories(folder / "Mirevane");
        folder.write("Mirevane/Mirevane.json", text);
    }
    void write_settings(const core::Json& document) { write_settings_text(document.dump(4)); }

    // A rule that covers start to end on every day key.
    static core::Json every_day_rule(const std::string& start, const std::string& end) {
        core::Json days = core::Json::object();
        for (auto key : {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"}) {
            days[key] = true;
        }
        return {{"id", 1},         {"name", "ルール 1"}, {"active", true}, {"start_time", start},
                {"end_time", end}, {"days", days}};
    }
    static core::Json rules(const std::string& start, const std::string& end) {
        return {{"rules", core::Json::array({every_day_rule(start, end)})}};
    }

    static core::Json with_custom_action(core::Json document, const std::string& target = "notepad.exe") {
        document["lock_action"] = {{"action_type", "custom"}, {"custom_target", target}};
        return document;
    }

    monitor::MonitorServices services() {
        return {.clock = time,
                .timers = *timers_in_use,
                .prompts = prompts,
                .environment = environment,
                .actions = actions,
                .shell = shell,
                .launcher = launcher,
                .registry = registry,
                .app_base_path = folder / "bin",
                .console = [this](std::string_view line) { lines.emplace_back(line); },
                .download_holidays =
                    [this](QWidget*) {
                        ++holiday_downloads;
                        ticks_pending_during_download = time.pending_count();
                        return holiday_download;
                    },
                .duties = own_duties
                              ? monitor::MonitorDuties{}
                              : monitor::MonitorDuties{.post_lock_watch = &post_lock_watch, .usage = &usage},
                .desktop_state = [this] { return desktop; }};
    }

    void start() { app = std::make_unique<monitor::RavikApp>(root, services()); }

    monitor::LockWindow* countdown_window() const { return visible_countdown_window(); }
    bool countdown_opened() const { return countdown_window() != nullptr; }
    // The loop runs: its next tick is the one thing scheduled, 5 seconds ahead.
    bool tick_just_scheduled() const {
        return time.pending_count() == 1 && time.next_due_in() == std::chrono::milliseconds(5000);
    }

    std::size_t count_lines(std::string_view prefix) const {
        std::size_t count = 0;
        for (const auto& line : lines) {
            count += line.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

    void TearDown() override {
        app.reset();
        flush_deferred_deletes();
    }

    TempFolder folder;
    VirtualTime time;
    // Another view of `time` may stand in, e.g. one that counts.
    core::Timers* timers_in_use = &time;
    // The monitor's own usage ledger and post-lock watch instead of the recording ones.
    bool own_duties = false;
    FakeEnvironment environment;
    ScriptedPrompts prompts;
    FakeSystemActions actions;
    FakeShell shell;
    FakeProcessLauncher launcher;
    FakeUserRegistry registry;
    RecordingPostLockWatch post_lock_watch;
    RecordingUsage usage;
    core::DesktopState desktop = core::DesktopState::unlocked;  // what the system says of the desktop
    std::vector<std::string> lines;
    core::HolidayDownload holiday_download;  // what every download of the holiday file delivers
    int holiday_downloads = 0;
    std::size_t ticks_pending_during_download = 0;
    QWidget root;
    std::unique_ptr<monitor::RavikApp> app;
};

}  // namespace test_support
