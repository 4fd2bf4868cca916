#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/monitor_guard.h"

namespace platform {

inline constexpr const char* GUARD_TIMER_UNIT = "ravik-guard.timer";
inline constexpr const char* GUARD_SERVICE_UNIT = "ravik-guard.service";

// The executable of ExecStart= for `program`: its path in double quotes with every "%" doubled (specifiers
// are expanded first). "$" stays single: systemd expands variables in the arguments, not in the executable
// path, where "$$" would stay two. Nothing for a path systemd refuses however it is quoted or escaped: not
// absolute, not normal ("." or ".." parts, doubled or trailing slashes), or holding a double quote,
// apostrophe, backslash or control character ("Executable name contains special characters").
std::optional<std::string> systemd_exec_path(const std::filesystem::path& program);

// The texts of the two units; the service's is nothing where systemd_exec_path is.
std::optional<std::string> guard_service_text(const std::filesystem::path& program);
std::string guard_timer_text();

// The guard as two systemd user units in `unit_folder` ($XDG_CONFIG_HOME/systemd/user), each written
// through a replacing write, and enabled by the user's service manager:
//   install: both files, `systemctl --user daemon-reload`, `systemctl --user enable --now ravik-guard.timer`;
//   remove:  `systemctl --user disable --now ravik-guard.timer`, the files (and the enable link), then
//            `systemctl --user daemon-reload`. The service is not stopped: a monitor it runs goes on.
// systemctl is looked up on PATH. Without a user service manager (XDG_RUNTIME_DIR unset, or systemctl
// missing) install leaves the files written but fails, saying the timer is not enabled (installed() stays
// false: nothing would start it at the next login either); remove then only deletes the files, which is
// enough while no manager runs them.
// installed() reads files only: both units as install writes them for `program`, and the enable link
// timers.target.wants/ravik-guard.timer leading to the timer. A unit changed by hand reads as not
// installed, and installing again puts it right.
class SystemdMonitorGuard final : public MonitorGuard {
  public:
    SystemdMonitorGuard(std::filesystem::path unit_folder, const Environment& environment);

    bool installed(const std::filesystem::path& program) override;
    Status install(const std::filesystem::path& program) override;
    Status remove() override;

  private:
    std::filesystem::path unit(const char* name) const { return folder_ / name; }
    std::filesystem::path enable_link() const;
    bool manager_reachable() const;

    std::filesystem::path folder_;
    const Environment& environment_;
};

// $XDG_CONFIG_HOME/systemd/user, else $HOME/.config/systemd/user; nothing when neither is set. (The user
// manager looks there when its own environment agrees, which is the rule in a desktop session.)
std::optional<std::filesystem::path> systemd_user_unit_folder(const Environment& environment);

}  // namespace platform
