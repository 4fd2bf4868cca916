#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/clock.h"
#include "core/timers.h"
#include "core/widgets/prompts.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/user_registry.h"
#include "platform/system_actions.h"

namespace monitor {

// Everything the monitor takes from outside: the clock and timers, the dialogs, the operating system and
// the console. Production passes the real ones; tests pass fakes and virtual time.
struct MonitorServices {
    core::Clock& clock;
    core::Timers& timers;
    core_widgets::Prompts& prompts;
    const platform::Environment& environment;
    platform::SystemActions& actions;
    platform::Shell& shell;
    platform::ProcessLauncher& launcher;
    platform::UserRegistry& registry;
    std::filesystem::path app_base_path;
    std::function<void(std::string_view)> console;
};

}  // namespace monitor
