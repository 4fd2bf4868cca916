#pragma once

#include <filesystem>
#include <functional>

#include "core/common/console_sink.h"
#include "core/monitor/desktop_state.h"
#include "core/monitor/monitor_duties.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "monitor/holidays/holiday_update.h"
#include "platform/autostart.h"
#include "platform/environment.h"
#include "platform/monitor_guard.h"
#include "platform/process.h"
#include "platform/session_identity.h"
#include "platform/shell.h"
#include "platform/system_actions.h"
#include "platform/user_registry.h"
#include "widgets/prompts.h"

namespace monitor {

// Stand-ins for the monitor's own duties, for tests that watch what a tick asks of them. Production gives
// none: the monitor always has all of its own.
struct MonitorDuties {
    core::PostLockWatch* post_lock_watch = nullptr;
    core::UsageAccounting* usage = nullptr;
};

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
    core::ConsoleSink console;
    HolidayDownloader download_holidays = nullptr;
    MonitorDuties duties = {};
    // Whether the user's desktop is in use or locked; none counts as undetermined.
    std::function<core::DesktopState()> desktop_state = nullptr;
    // Which boot and logon session the monitor runs in; none gives unknown identities.
    std::function<platform::SessionIdentity()> session_identity = nullptr;
    // The scheduler's guard and the autostart entry it goes with; without them no guard is looked after.
    platform::MonitorGuard* guard = nullptr;
    platform::Autostart* autostart = nullptr;
};

}  // namespace monitor
