#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/holiday_file.h"
#include "platform/executable_name.h"
#include "platform/paths.h"
#include "settings/mirevane_app.h"
#include "settings/window/main_window.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"
#include "support/widgets/scripted_prompts.h"

namespace test_support {

// The settings program on a temporary data folder (LOCALAPPDATA is folder/local, the program's folder
// folder/bin with a monitor beside it), in virtual time on Monday 2026-12-14 at noon, with scripted prompts
// and fakes of the system.
class MirevaneFixture : public testing::Test {
  protected:
    MirevaneFixture()
        : time(core::make_local_date_time(2026, 12, 14, 12, 0, 0)),
          environment({{"LOCALAPPDATA", platform::path_to_utf8(folder.path() / "local")}}) {
        // The monitor beside the settings program, as an installation has it.
        folder.write("bin/" + platform::executable_file_name("Ravik"), "");
    }

    ~MirevaneFixture() override {
        app.reset();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void start(std::vector<std::string> arguments = {}, bool control_key = false) {
        window = std::make_unique<settings::MainWindow>();
        app = std::make_unique<settings::MirevaneApp>(
            *window, settings::SettingsServices{
                         .clock = time,
                         .timers = time,
                         .prompts = prompts,
                         .environment = environment,
                         .launcher = launcher,
                         .registry = registry,
                         .autostart = *autostart_in_use,
                         .shell = shell,
                         .actions = actions,
                         .download_holidays =
                             [this](QWidget*) {
                                 ++holiday_downloads;
                                 return holiday_download;
                             },
                         .app_base_path = folder.path() / "bin",
                         .survey_url = survey_url,
                         .arguments = std::move(arguments),
                         .control_key_down = control_key,
                         .console = [this](std::string_view line) { console.emplace_back(line); },
                         .monitor_running =
                             [this] {
                                 ++monitor_questions;
                                 return monitor_running;
                             },
                         .end_program = [this] { ++ended; }});
        app->start_app_sequence();
    }

    std::filesystem::path data_path(const std::string& name) const {
        return folder.path() / "local" / "Mirevane" / name;
    }

    void set_password() { registry.values[{"Software\\RavikApp", "PasswordHash"}] = "stored"; }

    // A token file as the monitor writes it, `age` seconds old; returns the options it passes.
    std::vector<std::string> token_from_monitor(double age, bool with_launch_flag = true) {
        std::filesystem::create_directories(data_path(""));
        const std::string token = "tok-" + std::to_string(static_cast<int>(age));
        folder.write("local/Mirevane/ravik_unlock_auth.json",
                     "{\"token\": \"" + token +
                         "\", \"created_at\": " + std::to_string(time.epoch_seconds() - age) + "}");
        std::vector<std::string> arguments = {"--unlock-token", token};
        if (with_launch_flag) {
            arguments.insert(arguments.begin(), "--from-ravik-unlock");
        }
        return arguments;
    }

    std::size_t monitor_starts() const { return launcher.starts.size(); }

    bool shown(const QString& kind, const QString& title) const {
        return std::any_of(prompts.shown.begin(), prompts.shown.end(),
                           [&](const auto& box) { return box.kind == kind && box.title == title; });
    }

    QPushButton* save_button() const { return window->findChild<QPushButton*>("save_button"); }

    TempFolder folder;
    VirtualTime time;
    FakeEnvironment environment;
    ScriptedPrompts prompts;
    FakeProcessLauncher launcher;
    FakeUserRegistry registry;
    FakeAutostart autostart;
    FakeShell shell;
    FakeSystemActions actions;
    QString survey_url;
    core::HolidayDownload holiday_download;  // what every download of the holiday file delivers
    int holiday_downloads = 0;
    platform::Autostart* autostart_in_use = &autostart;
    std::vector<std::string> console;
    bool monitor_running = true;  // what the question for this session's monitor answers
    int monitor_questions = 0;
    int ended = 0;
    std::unique_ptr<settings::MainWindow> window;
    std::unique_ptr<settings::MirevaneApp> app;
};

}  // namespace test_support
