#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/common/console_sink.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "platform/autostart.h"
#include "platform/environment.h"
#include "platform/monitor_guard.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/system_actions.h"
#include "platform/user_registry.h"
#include "widgets/holiday_downloader.h"
#include "widgets/prompts.h"

namespace settings {

// What the settings program is given from outside: the clock, timers, dialogs, system services and its
// command line. Production passes the real ones; tests pass fakes and virtual time.
struct SettingsServices {
    core::Clock& clock;
    core::Timers& timers;
    core_widgets::Prompts& prompts;
    const platform::Environment& environment;
    platform::ProcessLauncher& launcher;
    platform::UserRegistry& registry;
    platform::Autostart& autostart;
    platform::Shell& shell;
    platform::SystemActions& actions;  // what the test countdown runs at zero
    core_widgets::HolidayDownloader download_holidays;
    std::filesystem::path app_base_path;
    QString survey_url;                  // the anonymous survey form; empty when the build has none
    std::vector<std::string> arguments;  // without the program's own name
    bool control_key_down = false;       // Ctrl held at start: emergency mode
    core::ConsoleSink console;
    // Whether this session's monitor runs now; asked when the window is built and at each refresh of the
    // sidebars. Empty: taken as running.
    std::function<bool()> monitor_running;
    // Ends the program once the main window is gone (production: the event loop ends).
    std::function<void()> end_program;
    // The scheduler's guard that starts the monitor again after it ends, kept with the autostart entry;
    // none: no guard is set up.
    platform::MonitorGuard* guard = nullptr;
};

}  // namespace settings
