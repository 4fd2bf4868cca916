#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/autostart.h"
#include "platform/environment.h"

namespace platform {

// The largest autostart entry that is read: ours is some 80 bytes plus the monitor's path. A larger one
// (or one that is no regular file) reads as no entry.
inline constexpr std::uintmax_t AUTOSTART_ENTRY_MAX_BYTES = 64 * 1024;

// The Linux stand-in for the Run key: one XDG autostart entry `<name>.desktop` per name in `folder`,
// written through `<name>.desktop.tmp` that replaces it in one step.
//
// The command is what the Run value holds, the program's path in double quotes (anything else is refused);
// Exec= holds that path quoted and escaped as the desktop-entry format asks. Reading undoes that and gives
// every argument of Exec= in double quotes, separated by blanks, so that the path reads back as written and
// an entry with arguments never reads as the bare program. An entry the desktop has switched off
// (Hidden=true, or X-GNOME-Autostart-enabled=false) reads as none; writing replaces it whole, on again.
class XdgAutostart final : public Autostart {
  public:
    explicit XdgAutostart(std::filesystem::path folder);

    std::optional<std::string> read_command(const std::string& name) override;
    AutostartStatus write_command(const std::string& name, const std::string& title,
                                  const std::string& command) override;
    AutostartStatus remove(const std::string& name) override;

  private:
    std::filesystem::path entry(const std::string& name) const;

    std::filesystem::path folder_;
};

// $XDG_CONFIG_HOME/autostart, else $HOME/.config/autostart; nothing when neither is set.
std::optional<std::filesystem::path> xdg_autostart_folder(const Environment& environment);

}  // namespace platform
