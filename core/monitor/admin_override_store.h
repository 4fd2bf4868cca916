#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/console_sink.h"
#include "core/monitor/monitor_duties.h"
#include "core/settings/data_folder.h"
#include "core/time/local_time.h"

namespace core {

inline constexpr std::string_view ADMIN_OVERRIDE_FILE = "Mirevane_admin_override.json";
inline constexpr std::string_view OVERRIDE_MODE_TIMED = "timed";
inline constexpr std::string_view OVERRIDE_MODE_UNTIL_MIDNIGHT = "until_midnight";
// The longest override the administrator menu grants for a number of minutes.
inline constexpr std::chrono::hours LONGEST_TIMED_OVERRIDE{6};
// The largest override file that is read: a real one is some 80 bytes. A larger one counts as unreadable.
inline constexpr std::uintmax_t ADMIN_OVERRIDE_FILE_MAX_BYTES = 64 * 1024;

// The override file's content: 2-space indent, keys version, mode, until; the end cut to the second.
std::string admin_override_file_text(LocalDateTime end, std::string_view mode);

// The latest end an override of `mode` granted at or before `now` can have: the next midnight for
// "until_midnight", LONGEST_TIMED_OVERRIDE ahead for any other mode.
LocalDateTime latest_override_end(LocalDateTime now, std::string_view mode);

// The administrator override in memory and in its file, which exists exactly while an override is in force
// (failures to write or delete it aside). The end is exclusive and keeps its fractions in memory; the file
// keeps whole seconds, so a restored override ends up to one second earlier.
class AdminOverrideStore final : public AdminOverride {
  public:
    AdminOverrideStore(const DataFolder& data_folder, ConsoleSink console);

    // Restores an override still running at `now` from its file. A missing or broken file is left alone;
    // one whose end has passed is deleted, and so is one whose end lies beyond what its mode can grant
    // (a file written by hand), with a console line.
    bool load(LocalDateTime now);
    bool set(LocalDateTime end, std::string_view mode) override;
    void clear() override;
    // An override found over is cleared, and its end given back: the tick writes off the time up to it.
    OverrideCheck check(LocalDateTime now) override;

    std::optional<LocalDateTime> until() const { return until_; }
    const std::optional<std::string>& mode() const { return mode_; }
    std::filesystem::path file_path() const;

  private:
    void forget();

    const DataFolder& data_folder_;
    ConsoleSink console_;
    std::optional<LocalDateTime> until_;
    std::optional<std::string> mode_;
};

}  // namespace core
