#include "platform/posix/systemd_monitor_guard.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/system_actions.h"

namespace platform {
namespace {

// Larger unit files are none of ours.
constexpr std::uintmax_t UNIT_MAX_BYTES = 64 * 1024;

SystemError error_of(int code, std::string text) {
    return {static_cast<std::uint32_t>(code), std::move(text)};
}

SystemError error_of(const std::error_code& error) {
    return error_of(error.value(), error.message());
}

bool file_holds(const std::filesystem::path& file, const std::string& expected) {
    const auto content = read_file(file, UNIT_MAX_BYTES);
    return content && content.value() == expected;
}

// Removes `file` (a link itself, not what it leads to); one that is not there is fine.
Status remove_file(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return error_of(error);
    }
    return {};
}

CommandResult systemctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--user");
    return run_command_and_wait("systemctl", arguments);
}

}  // namespace

std::optional<std::string> systemd_exec_path(const std::filesystem::path& program) {
    const std::string text = program.string();
    if (!program.is_absolute() || text != program.lexically_normal().string() || text.back() == '/') {
        return std::nullopt;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\'' || c == '\\' || byte < 0x20 || byte == 0x7f) {
            return std::nullopt;
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    return quoted + "\"";
}

// The service runs the monitor itself, so it is Type=exec: the start has succeeded once the program runs
// (a program that cannot be run fails the start), and the service stays active for as long as the monitor
// runs. Starting an active service does nothing, so the timer's start every minute neither kills nor
// doubles a running monitor, and there is only the one service: no instances pile up. (Type=oneshot would
// keep the start pending for the monitor's whole life.) Nothing restarts the service itself: the timer does.
// KillMode=process: when the monitor ends, or the service is stopped (at logout), only the monitor's own
// process is ended; what it started (the settings program, a custom action) goes on, as it does when the
// desktop's autostart starts the monitor.
// The monitor needs the graphical session's DISPLAY or WAYLAND_DISPLAY (and XAUTHORITY), which a user
// service sees only once the session has given them to the user manager (`systemctl --user
// import-environment`, `dbus-update-activation-environment --systemd`, as Debian's desktop sessions do
// when they start). Until then the conditions skip the start quietly instead of starting a monitor that
// cannot open a window; the timer tries again a minute later. No display is written here. Likewise a
// program that is gone (the package removed while the user's units stay) is skipped, not failed every
// minute.
// The service belongs to no login session. A session id the user manager was handed at some login may be
// another session's, or one long gone: without it the monitor finds the user's graphical session itself.
std::optional<std::string> guard_service_text(const std::filesystem::path& program) {
    const auto exec = systemd_exec_path(program);
    if (!exec) {
        return std::nullopt;
    }
    // A condition's path is the rest of the line, unquoted; specifiers are expanded there too.
    const std::string condition_path = exec->substr(1, exec->size() - 2);
    return "[Unit]\n"
           "Description=Ravik monitor, started again by ravik-guard.timer\n"
           "ConditionFileIsExecutable=" +
           condition_path +
           "\n"
           "ConditionEnvironment=|DISPLAY\n"
           "ConditionEnvironment=|WAYLAND_DISPLAY\n"
           "\n"
           "[Service]\n"
           "Type=exec\n"
           "UnsetEnvironment=XDG_SESSION_ID\n"
           "ExecStart=" +
           *exec +
           "\n"
           "KillMode=process\n";
}

// OnStartupSec= starts the service a minute after the user manager starts (the login), and at once when
// the timer is enabled later than that. OnUnitActiveSec= then starts it every minute after its last start
// or the timer's last elapse, whichever is later: while the monitor runs, each start finds it active; once
// it has ended, the next start comes within the minute. AccuracySec= keeps systemd from putting an elapse
// off by up to its default of a minute.
std::string guard_timer_text() {
    return "[Unit]\n"
           "Description=Starts the Ravik monitor again within a minute of its end\n"
           "\n"
           "[Timer]\n"
           "OnStartupSec=1min\n"
           "OnUnitActiveSec=1min\n"
           "AccuracySec=1s\n"
           "Unit=ravik-guard.service\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

SystemdMonitorGuard::SystemdMonitorGuard(std::filesystem::path unit_folder, const Environment& environment)
    : folder_(std::move(unit_folder)), environment_(environment) {}

std::filesystem::path SystemdMonitorGuard::enable_link() const {
    return folder_ / "timers.target.wants" / GUARD_TIMER_UNIT;
}

bool SystemdMonitorGuard::manager_reachable() const {
    const auto runtime = environment_.get("XDG_RUNTIME_DIR");
    return runtime && !runtime->empty();
}

bool SystemdMonitorGuard::installed(const std::filesystem::path& program) {
    const auto service = guard_service_text(program);
    if (!service || !file_holds(unit(GUARD_SERVICE_UNIT), *service) ||
        !file_holds(unit(GUARD_TIMER_UNIT), guard_timer_text())) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_symlink(enable_link(), error) &&
           std::filesystem::equivalent(enable_link(), unit(GUARD_TIMER_UNIT), error);
}

Status SystemdMonitorGuard::install(const std::filesystem::path& program) {
    const auto service = guard_service_text(program);
    if (!service) {
        return error_of(EINVAL, "systemd cannot run the program " + program.string() +
                                    ": its path must be absolute and normal, without quotes, backslashes or "
                                    "control characters.");
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return error_of(error);
    }
    // The service first: the timer never names a service that is not there yet.
    const std::pair<const char*, std::string> units[] = {{GUARD_SERVICE_UNIT, *service},
                                                         {GUARD_TIMER_UNIT, guard_timer_text()}};
    for (const auto& [name, text] : units) {
        if (auto written = write_file_replacing(unit(name), text); !written) {
            return written;
        }
    }
    const std::string not_enabled =
        std::string(GUARD_TIMER_UNIT) + " was written to " + folder_.string() + " but not enabled: ";
    if (!manager_reachable()) {
        return error_of(ENOTCONN, not_enabled +
                                      "no user service manager runs for this session "
                                      "(XDG_RUNTIME_DIR is not set).");
    }
    for (const auto& arguments : {std::vector<std::string>{"daemon-reload"},
                                  std::vector<std::string>{"enable", "--now", GUARD_TIMER_UNIT}}) {
        if (const auto ran = systemctl(arguments); !ran) {
            return error_of(static_cast<int>(ran.error().code), not_enabled + ran.error().text);
        }
    }
    return {};
}

Status SystemdMonitorGuard::remove() {
    const auto present = [](const std::filesystem::path& file) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(file, error));
    };
    if (!present(unit(GUARD_TIMER_UNIT)) && !present(unit(GUARD_SERVICE_UNIT)) && !present(enable_link())) {
        return {};
    }
    // A manager that cannot be reached runs no timer; a missing systemctl means there is none.
    const bool manager = manager_reachable();
    std::optional<CommandResult> disabled;
    if (manager) {
        disabled = systemctl({"disable", "--now", GUARD_TIMER_UNIT});
        if (!disabled->ok() && disabled->error().kind == CommandFailure::Kind::not_started) {
            disabled.reset();
        }
    }
    for (const auto& file : {enable_link(), unit(GUARD_TIMER_UNIT), unit(GUARD_SERVICE_UNIT)}) {
        if (auto removed = remove_file(file); !removed) {
            return removed;
        }
    }
    if (!disabled) {
        return {};
    }
    // Also after a failed disable: the manager forgets the units whose files are gone, unless they run.
    const auto reloaded = systemctl({"daemon-reload"});
    const CommandResult& failed = !disabled->ok() ? *disabled : reloaded;
    if (!failed.ok()) {
        return error_of(
            static_cast<int>(failed.error().code),
            "The files of " + std::string(GUARD_TIMER_UNIT) +
                " were removed, but the user service manager may still run it: " + failed.error().text);
    }
    return {};
}

std::optional<std::filesystem::path> systemd_user_unit_folder(const Environment& environment) {
    if (auto value = environment.get("XDG_CONFIG_HOME"); value && !value->empty()) {
        return std::filesystem::path(*value) / "systemd" / "user";
    }
    if (auto home = environment.get("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".config" / "systemd" / "user";
    }
    return std::nullopt;
}

namespace {

// The units of the user running the program; the folder is looked up anew on every call, so that a change
// of XDG_CONFIG_HOME or HOME (as tests make) takes effect.
class SystemMonitorGuard final : public MonitorGuard {
  public:
    bool installed(const std::filesystem::path& program) override {
        const auto folder = systemd_user_unit_folder(system_environment());
        return folder && SystemdMonitorGuard(*folder, system_environment()).installed(program);
    }
    Status install(const std::filesystem::path& program) override {
        const auto folder = systemd_user_unit_folder(system_environment());
        if (!folder) {
            return error_of(ENOENT, "Neither XDG_CONFIG_HOME nor HOME is set.");
        }
        return SystemdMonitorGuard(*folder, system_environment()).install(program);
    }
    Status remove() override {
        const auto folder = systemd_user_unit_folder(system_environment());
        if (!folder) {
            return error_of(ENOENT, "Neither XDG_CONFIG_HOME nor HOME is set.");
        }
        return SystemdMonitorGuard(*folder, system_environment()).remove();
    }
};

}  // namespace

MonitorGuard& system_monitor_guard() {
    static SystemMonitorGuard guard;
    return guard;
}

}  // namespace platform
