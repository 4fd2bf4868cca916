#pragma once

#include <filesystem>
#include <string>

#include "test_support.h"

namespace platform_tests {

// A folder of stand-in commands put first on PATH for the lifetime of the object. Each stand-in appends
// "<its name> <its arguments>" as one line to the record file and ends with the given exit status.
class StandInCommands {
  public:
    StandInCommands();
    ~StandInCommands();

    void add(const std::string& name, int exit_status = 0);
    // Replaces PATH by the stand-in folder alone (nothing else can be found).
    void use_only_stand_ins();

    const std::filesystem::path& folder() const { return folder_; }
    std::string recorded() const;
    const std::filesystem::path& record_file() const { return record_file_; }

  private:
    TemporaryFolder root_;
    std::filesystem::path folder_;
    std::filesystem::path record_file_;
    std::optional<std::string> former_path_;
};

// Writes an executable script.
void write_script(const std::filesystem::path& path, const std::string& content);

}  // namespace platform_tests
