#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings_document.h"

namespace core {

// A rule the monitor can use, parsed once from the document: active, with both times "H:M" texts. Rules
// that cannot be used (not an object, not active, times that are no "H:M" texts) are left out.
struct MonitorRule {
    std::size_t index = 0;          // position in the document's rule list, from 0
    std::int64_t start_minute = 0;  // hour × 60 + minute as written: no range test
    std::int64_t end_minute = 0;
    std::array<bool, DAY_KEY_COUNT> days{};  // by day key, in document order ("hol" last)

    bool operator==(const MonitorRule&) const = default;
};

// The usable rules of a rule list as read ("rules"); anything but a list gives none.
std::vector<MonitorRule> monitor_rules(const Json& rules);

// The day's allowance by day key, in document order.
using AllowanceByDay = std::array<std::chrono::minutes, DAY_KEY_COUNT>;

constexpr AllowanceByDay allowance_of(const MinutesByDay& minutes) {
    AllowanceByDay allowance{};
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        allowance[i] = std::chrono::minutes(minutes[i]);
    }
    return allowance;
}

// The monitor's copy of the settings, every value as it is used: clamped into its range and converted once
// when the document is read. Every read overwrites the values it finds and keeps the others.
struct MonitorSettings {
    std::string password_hash;
    std::chrono::seconds countdown{COUNTDOWN_SECONDS_DEFAULT};  // 5..300
    bool login_grace_enabled = false;
    std::chrono::seconds login_grace{LOGIN_GRACE_SECONDS_DEFAULT};  // 1..300
    bool available_time_enabled = false;
    AllowanceByDay allowance = allowance_of(DEFAULT_MINUTES_BY_DAY);  // 1..1439 minutes each
    LockAction lock_action;
    std::string holiday_file;
    std::vector<MonitorRule> rules;
};

// The monitor's reading of the settings document. Fills `settings`; when the document has a "rules" key
// the rule list is replaced with its usable rules. A failure part-way leaves the values taken before it in
// place and the rest (the rule list included) as they were.
SettingsReadResult read_monitor_settings(const std::filesystem::path& path, MonitorSettings& settings);

// The same from the document's text.
SettingsReadResult read_monitor_settings_text(std::string_view text, MonitorSettings& settings);

// The login grace length in use: the held value as a whole number clamped to 1..300, 60 when it is none.
std::int64_t login_grace_seconds_in_use(const Json& held_value);

}  // namespace core

namespace core {

// Reads the settings document on every call, but parses it only when its bytes differ from the previous
// call's. Applying the same document twice gives the same values, so the result is the same as a full read;
// the monitor's tick stays cheap while the file is unchanged, and a saved change is seen at the next call.
class MonitorSettingsLoader {
  public:
    SettingsReadResult load(const std::filesystem::path& path, MonitorSettings& settings);

  private:
    std::optional<std::string> last_text_;
    SettingsReadResult last_result_;
};

}  // namespace core
