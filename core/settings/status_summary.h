#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/common/severity.h"
#include "core/settings/editable_settings.h"

namespace core {

// The status the settings window's sidebars show, first match wins: emergency start, a running test
// countdown, no monitor running in this session, unsaved changes, nothing to restrict (no enabled rule,
// allowance off), else ready.
struct SidebarStatus {
    std::string_view text;
    Tone tone = Tone::good;

    bool operator==(const SidebarStatus&) const = default;
};
SidebarStatus sidebar_status(bool emergency_mode, bool countdown_active, bool monitor_running, bool changed,
                             const EditableSettings& settings);

// The hint the sidebars show in place of the drawn one while no monitor runs.
inline constexpr std::string_view MONITOR_STOPPED_HINT = "「保存して監視を開始」で監視を再開できます";

// The number of rules whose switch is on, unsaved ones included.
int count_enabled_rules(const EditableSettings& settings);

// Per-keystroke checks of the entries, given the text the entry would hold: empty is accepted; otherwise
// ASCII digits only. Countdown: 0..300 and at most three characters (0..4 may be typed; saving demands
// 5..300). Login grace seconds: 1..300.
bool accept_countdown_input(std::string_view text);
bool accept_login_grace_seconds_input(std::string_view text);
// A rule's hour and minute entries: 0..23 and 0..59, at most two characters. The daily allowance's minutes:
// 1..1439 (leading zeros allowed).
bool validate_time_input_hour(std::string_view text);
bool validate_time_input_minute(std::string_view text);
bool validate_available_time_input(std::string_view text);

// The sidebar's hints, one drawn at random with equal chances.
extern const std::array<std::string_view, 16> HINT_MESSAGES;

}  // namespace core
