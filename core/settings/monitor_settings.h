#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/settings/settings_document.h"

namespace core {

// The monitor's copy of the settings. Every read overwrites the values it finds and keeps the others.
struct MonitorSettings {
    std::string password_hash;
    std::int64_t countdown_seconds = COUNTDOWN_SECONDS_DEFAULT;
    bool login_grace_enabled = false;
    Json login_grace_seconds = LOGIN_GRACE_SECONDS_DEFAULT;  // as read; checked where it is used
    bool available_time_enabled = false;
    MinutesByDay available_time_minutes_by_day = DEFAULT_MINUTES_BY_DAY;
    LockAction lock_action;
    std::string holiday_file;
};

// The monitor's reading of the settings document. Fills `settings` and, when the document has a "rules"
// key, replaces `active_rules_data` with the rule list exactly as parsed. A failure part-way leaves the
// values taken before it in place and the rest (the rule list included) as they were.
SettingsReadResult read_monitor_settings(const std::filesystem::path& path, MonitorSettings& settings,
                                         Json& active_rules_data);

// The same from the document's text.
SettingsReadResult read_monitor_settings_text(std::string_view text, MonitorSettings& settings,
                                              Json& active_rules_data);

// The login grace length in use: the held value as a whole number clamped to 1..300, 60 when it is none.
std::int64_t login_grace_seconds_in_use(const Json& held_value);

}  // namespace core

namespace core {

// Reads the settings document on every call, but parses it only when its bytes differ from the previous
// call's. Applying the same document twice gives the same values, so the result is the same as a full read;
// the monitor's tick stays cheap while the file is unchanged, and a saved change is seen at the next call.
class MonitorSettingsLoader {
  public:
    SettingsReadResult load(const std::filesystem::path& path, MonitorSettings& settings,
                            Json& active_rules_data);

  private:
    std::optional<std::string> last_text_;
    SettingsReadResult last_result_;
};

}  // namespace core
