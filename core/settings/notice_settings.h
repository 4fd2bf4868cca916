#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/console_sink.h"
#include "core/common/result.h"

namespace core {

// The notices before a restriction keep their own file beside the settings document.
inline constexpr std::string_view NOTICES_FILE = "Mirevane_notices.json";
inline constexpr std::size_t NOTICE_LEADS_MAX = 3;
inline constexpr int NOTICE_LEAD_MINUTES_MIN = 1;
inline constexpr int NOTICE_LEAD_MINUTES_MAX = 60;
// A real file is some 60 bytes.
inline constexpr std::uintmax_t NOTICES_FILE_MAX_BYTES = 4 * 1024;

// Off unless the file says otherwise.
struct NoticeSettings {
    bool enabled = false;
    std::vector<int> lead_minutes;  // up to three, each 1..60, distinct, largest first

    bool operator==(const NoticeSettings&) const = default;
};

// The file's text: {"version": 1, "enabled": true, "lead_minutes": [10, 1]} on one line.
std::string notice_settings_text(const NoticeSettings& settings);

// The file's values; fails with the reason when the text is no such document (version 1, "enabled" a
// boolean, "lead_minutes" a list of up to three distinct whole numbers 1..60 in any order).
Result<NoticeSettings> parse_notice_settings(std::string_view text);

// The monitor's reading on every tick: parses only when the bytes change; a missing, unreadable or malformed
// file means off, with one console line each time what it means changes.
class NoticeSettingsLoader {
  public:
    explicit NoticeSettingsLoader(ConsoleSink console) : console_(or_silent(std::move(console))) {}

    const NoticeSettings& load(const std::filesystem::path& file);

  private:
    ConsoleSink console_;
    std::optional<std::string> last_bytes_;
    NoticeSettings settings_;
    std::optional<std::string> last_line_;
};

}  // namespace core
