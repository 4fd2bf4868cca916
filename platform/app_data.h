#pragma once

#include <filesystem>
#include <optional>

#include "platform/environment.h"

namespace platform {

// The per-user folder for local application data: %LOCALAPPDATA% on Windows. On Linux LOCALAPPDATA is
// honoured when set; otherwise the XDG data home ($XDG_DATA_HOME, else ~/.local/share) stands in for it.
// Nothing when no such folder can be named. An empty variable counts as not set.
std::optional<std::filesystem::path> local_app_data_folder(const Environment& environment);

// The per-user roaming application data folder: %APPDATA% when set and not empty.
std::optional<std::filesystem::path> roaming_app_data_folder(const Environment& environment);

}  // namespace platform
