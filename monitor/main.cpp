// Ravik: the resident monitor. One instance per login session, no main window; it runs until the system
// ends it.

#include <QApplication>
#include <QWidget>
#include <memory>
#include <optional>
#include <system_error>

#include "core/settings/data_folder.h"
#include "core/time/clock.h"
#include "monitor/monitor_actions.h"
#include "monitor/ravik_app.h"
#include "monitor/session_end_watch.h"
#include "platform/autostart.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/input_desktop.h"
#include "platform/monitor_guard.h"
#include "platform/process.h"
#include "platform/session_identity.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/system_functions.h"
#include "platform/user_registry.h"
#include "widgets/display_guard.h"
#include "widgets/holiday_downloader.h"
#include "widgets/look.h"
#include "widgets/prompts.h"
#include "widgets/qt_timers.h"
#include "widgets/translation.h"

namespace {

// Only one monitor may hold the byte lock on Ravik.lock. A folder or file that cannot be made lets the
// mutex alone decide.
bool acquire_single_instance_file_lock(platform::FileByteLock& lock, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return true;
    }
    return lock.acquire(folder / monitor::LOCK_FILE_NAME) != platform::FileLockResult::refused;
}

core::DesktopState system_desktop_state() {
    switch (platform::input_desktop_state()) {
        case platform::InputDesktopState::unlocked:
            return core::DesktopState::unlocked;
        case platform::InputDesktopState::locked:
            return core::DesktopState::locked;
        case platform::InputDesktopState::undetermined:
            break;
    }
    return core::DesktopState::undetermined;
}

}  // namespace

int main(int argc, char** argv) {
    if (!platform::bind_system_functions()) {
        return 1;
    }
    const platform::Environment& environment = platform::system_environment();
    const std::filesystem::path app_base_path = core::get_app_base_path();

    // Both guards are held until the process ends.
    platform::FileByteLock file_lock;
    const core::DataFolder data_folder(core::ProgramKind::monitor, environment, app_base_path);
    if (!acquire_single_instance_file_lock(file_lock, data_folder.lock_folder())) {
        return 0;
    }
    const platform::NamedMutex mutex(monitor::MUTEX_NAME);
    if (mutex.already_exists()) {
        return 0;
    }

    std::optional<core_widgets::DisplayGuard> display_guard(std::in_place, "Ravik");
    QApplication application(argc, argv);
    display_guard.reset();
    // The monitor has no main window whose closing could end it.
    QApplication::setQuitOnLastWindowClosed(false);
    core_widgets::apply_look(application);
    core_widgets::install_qt_translation(application);

    QWidget root;
    core::SystemClock system_clock;
    core_widgets::QtTimers event_loop_timers;
    const monitor::MonitorTime time = monitor::monitor_time(system_clock, event_loop_timers);
    core_widgets::QtPrompts prompts(time.timers);
    monitor::RavikApp app(root, {.clock = time.clock,
                                 .timers = time.timers,
                                 .prompts = prompts,
                                 .environment = environment,
                                 .actions = monitor::monitor_system_actions(),
                                 .shell = platform::system_shell(),
                                 .launcher = platform::system_process_launcher(),
                                 .registry = platform::system_user_registry(),
                                 .app_base_path = app_base_path,
                                 .console = [](std::string_view line) { platform::console_line(line); },
                                 .download_holidays = core_widgets::cabinet_office_downloader(),
                                 .desktop_state = system_desktop_state,
                                 .session_identity = platform::current_session_identity,
                                 .guard = &platform::system_monitor_guard(),
                                 .autostart = &platform::system_autostart()});
    monitor::SessionEndWatch session_end([&app] { app.session_ending(); });
    application.installNativeEventFilter(&session_end);
    // The hidden root window exists as a real window for the life of the process: the uninstaller finds
    // this session's monitor by it.
    root.winId();
    return application.exec();
}
