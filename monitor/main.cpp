// Ravik: the resident monitor. One instance per login session, no main window; it runs until the system
// ends it.

#include <QApplication>
#include <QWidget>
#include <memory>
#include <system_error>

#include "core/clock.h"
#include "core/data_folder.h"
#include "core/widgets/look.h"
#include "core/widgets/prompts.h"
#include "core/widgets/qt_timers.h"
#include "monitor/ravik_app.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/system_actions.h"
#include "platform/single_instance.h"
#include "platform/system_functions.h"
#include "platform/user_registry.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (!platform::bind_system_functions()) {
        return 1;
    }
    const platform::Environment& environment = platform::system_environment();
    const std::filesystem::path app_base_path = core::get_app_base_path();

    platform::FileByteLock file_lock;
    const core::DataFolder data_folder(core::ProgramKind::monitor, environment, app_base_path);
    if (!acquire_single_instance_file_lock(file_lock, data_folder.lock_folder())) {
        return 0;
    }
    auto mutex = std::make_unique<platform::NamedMutex>(monitor::MUTEX_NAME);
    if (mutex->already_exists()) {
        return 0;
    }

    QApplication application(argc, argv);
    // The monitor has no main window whose closing could end it.
    QApplication::setQuitOnLastWindowClosed(false);
    core_widgets::apply_look(application);

    // Destroyed before the controller when the event loop ends, so that the controller's clean-up on the
    // root window's destruction runs.
    auto root = std::make_unique<QWidget>();
    core::SystemClock clock;
    core_widgets::QtTimers timers;
    core_widgets::QtPrompts prompts;
    monitor::RavikApp app(*root,
                          monitor::MonitorServices{clock, timers, prompts, environment, platform::system_actions(),
                                                   platform::system_shell(), platform::system_process_launcher(),
                                                   platform::system_user_registry(), app_base_path,
                                                   [](std::string_view line) { platform::console_line(line); }},
                          [&mutex] { mutex->release(); });
    const int exit_code = application.exec();
    root.reset();
    return exit_code;
}
