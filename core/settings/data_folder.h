#pragma once

#include <filesystem>
#include <string_view>

#include "platform/environment.h"

namespace core {

inline constexpr std::string_view DATA_FOLDER_NAME = "Mirevane";
inline constexpr std::string_view CONFIG_FILE = "Mirevane.json";
// The monitor's record of use outside the rule windows, per date.
inline constexpr std::string_view USAGE_FILE = "Mirevane_available_time_usage.json";
inline constexpr std::string_view DEFAULT_CSV_PATH_FILENAME = "syukujitsu.csv";

enum class ProgramKind { settings_program, monitor };

// Where a program keeps its files. The per-user local application data folder holds "Mirevane" for both
// programs. Without it, the settings program falls back to the roaming folder (and then to its own
// folder), the monitor to the folder of its executable.
class DataFolder {
  public:
    DataFolder(ProgramKind program, const platform::Environment& environment,
               std::filesystem::path app_base_path);

    // Full path of `file_name` in the data folder. Creates the folder (with missing parents) on every call
    // when it is missing, except for the monitor's fallback to its own folder.
    std::filesystem::path get_config_path(std::string_view file_name) const;

    // The folder of the running executable (APP_BASE_PATH).
    const std::filesystem::path& app_base_path() const { return app_base_path_; }
    // Default holiday file: "syukujitsu.csv" in the local data folder, else in the roaming one.
    const std::filesystem::path& default_csv_path() const { return default_csv_path_; }
    // Folder of the monitor's single-instance lock file.
    const std::filesystem::path& lock_folder() const { return lock_folder_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path app_base_path_;
    std::filesystem::path folder_;
    bool create_folder_ = true;
    std::filesystem::path default_csv_path_;
    std::filesystem::path lock_folder_;
};

// Folder of the running executable.
std::filesystem::path get_app_base_path();

}  // namespace core
