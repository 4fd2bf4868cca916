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
