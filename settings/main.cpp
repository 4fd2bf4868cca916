// Mirevane: the settings program. One instance on the machine; it ends when its main window is closed.

#include <QApplication>
#include <optional>

#include "core/handoff/handoff.h"
#include "core/settings/data_folder.h"
#include "core/time/clock.h"
#include "platform/autostart.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/keyboard.h"
#include "platform/monitor_guard.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/system_actions.h"
#include "platform/user_registry.h"
#include "settings/installer_requests.h"
#include "settings/mirevane_app.h"
#include "settings/tabs/about_tab.h"
#include "settings/window/main_window.h"
#include "widgets/display_guard.h"
#include "widgets/holiday_downloader.h"
#include "widgets/look.h"
#include "widgets/prompts.h"
#include "widgets/qt_timers.h"
#include "widgets/translation.h"

namespace {

// Ctrl held at start. The platform asks the system where it can; elsewhere the window system says.
bool control_key_held() {
    if (const auto down = platform::control_key_down()) {
        return *down;
    }
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

// A request of the installer: no main window, and beside a settings program that may be open.
int answer_installer(settings::InstallerRequest request, int argc, char** argv) {
    const auto console = [](std::string_view line) { platform::console_line(line); };
    if (request == settings::InstallerRequest::restore_autostart) {
        return settings::restore_autostart(platform::system_environment(), core::get_app_base_path(),
                                           platform::system_autostart(), console,
                                           &platform::system_monitor_guard());
    }
    std::optional<core_widgets::DisplayGuard> display_guard(std::in_place, "Mirevane");
    QApplication application(argc, argv);
    display_guard.reset();
    core_widgets::apply_look(application);
    core_widgets::install_qt_translation(application);
    core_widgets::QtTimers timers;
    core_widgets::QtPrompts prompts(timers);
    return settings::authorize_removal(platform::system_user_registry(), prompts, console);
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto request = settings::installer_request(std::vector<std::string>(argv + 1, argv + argc))) {
        return answer_installer(*request, argc, argv);
    }
    const platform::NamedMutex mutex(settings::MUTEX_NAME);
    if (mutex.already_exists()) {
        platform::console_line("Another instance is already running. Exiting.");
        return 0;
    }

    std::optional<core_widgets::DisplayGuard> display_guard(std::in_place, "Mirevane");
    QApplication application(argc, argv);
    display_guard.reset();
    core_widgets::apply_look(application);
    core_widgets::install_qt_translation(application);

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    settings::MainWindow window;
    core::SystemClock clock;
    core_widgets::QtTimers timers;
    core_widgets::QtPrompts prompts(timers);
    settings::MirevaneApp app(
        window, {.clock = clock,
                 .timers = timers,
                 .prompts = prompts,
                 .environment = platform::system_environment(),
                 .launcher = platform::system_process_launcher(),
                 .registry = platform::system_user_registry(),
                 .autostart = platform::system_autostart(),
                 .shell = platform::system_shell(),
                 .actions = platform::system_actions(),
                 .download_holidays = core_widgets::cabinet_office_downloader(),
                 .app_base_path = core::get_app_base_path(),
                 .survey_url = settings::survey_url(),
                 .arguments = std::move(arguments),
                 .control_key_down = control_key_held(),
                 .console = [](std::string_view line) { platform::console_line(line); },
                 // When the system cannot say, the monitor is taken as running.
                 .monitor_running =
                     [] { return platform::named_mutex_exists(core::MONITOR_MUTEX_NAME).value_or(true); },
                 .end_program = [] { QCoreApplication::exit(0); },
                 .guard = &platform::system_monitor_guard()});
    app.start_app_sequence();
    if (window.destroyed()) {
        return 0;
    }
    return application.exec();
}
