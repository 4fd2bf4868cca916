#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings_document.h"

namespace core {

// One rule as the settings program edits it: texts bound to entry fields, switches as flags.
struct EditableRule {
    Json id = -1;
    std::string name = "Unnamed Rule";
    bool active = true;
    std::string start_hour = "00";
    std::string start_minute = "00";
    std::string end_hour = "00";
    std::string end_minute = "00";
    std::array<bool, DAY_KEY_COUNT> days{};
};

// The editable model of the settings program, with the defaults it shows before anything is read.
struct EditableSettings {
    bool auto_start = true;
    std::string holiday_file;
    std::string countdown_seconds = "15";
    bool login_grace_enabled = false;
    std::string login_grace_seconds = "60";
    bool available_time_enabled = false;
    std::array<std::string, DAY_KEY_COUNT> minutes_by_day = {"60", "60", "60", "60", "60", "60", "60", "60"};
    LockAction lock_action;
    std::vector<EditableRule> rules;
};

// The settings program's reading of the settings document into its editable model. A failure part-way
// leaves what was taken before it (also the rules already appended) in the model.
SettingsReadResult read_editable_settings(const std::filesystem::path& path, EditableSettings& model);
SettingsReadResult read_editable_settings_text(std::string_view text, EditableSettings& model);

// The document built from the editable model (rules in list order). The countdown and the minutes per day
// are clamped to their ranges (a text that is no whole number gives the default); the login grace seconds
// are written as typed. Fails, with a Japanese message for the user, when the login grace seconds field holds
// no whole number or one beyond the 64-bit range.
Result<SettingsDocument> convert_settings_to_data(const EditableSettings& model);

// An hour or minute text left-padded with "0" to two characters (code points, not bytes: a full-width "５"
// becomes "0５").
std::string pad_time_part(const std::string& text);

}  // namespace core
