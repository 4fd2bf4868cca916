#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/time/local_time.h"

namespace core {

// One entry of the record a parent reads in the settings program: when, what kind, and the details its
// text needs. The details are strings by key; a kind without details has none (written `"detail": {}`).
struct Event {
    LocalDateTime at;
    std::string kind;
    std::map<std::string, std::string> detail;

    bool operator==(const Event&) const = default;
};

// The kinds, and the keys of their details.
namespace event_kind {
inline constexpr std::string_view MONITOR_STARTED = "monitor_started";
inline constexpr std::string_view MONITOR_STOPPED = "monitor_stopped";
// "from", "to": date-times ("%Y-%m-%dT%H:%M:%S"): the monitor last seen alive, and found gone.
inline constexpr std::string_view MONITOR_ENDED_IN_SESSION = "monitor_ended_in_session";
// "from": the date-time the previous monitor was last seen alive.
inline constexpr std::string_view MONITOR_ENDED_UNCLEAN = "monitor_ended_unclean";
// "where": one of the PASSWORD_PLACES.
inline constexpr std::string_view WRONG_PASSWORD = "wrong_password";
// "label": one of the OVERRIDE_LABELS.
inline constexpr std::string_view OVERRIDE_GRANTED = "override_granted";
inline constexpr std::string_view SETTINGS_SAVED = "settings_saved";
// "seconds": the jump of the clock in whole seconds, a decimal integer of at most 19 digits (negative when
// it went back).
inline constexpr std::string_view TIME_SKIP = "time_skip";
inline constexpr std::string_view GUARD_RESTORED = "guard_restored";
inline constexpr std::string_view RECORDS_CLEARED = "records_cleared";
}  // namespace event_kind

// Where an administrator password was entered wrongly.
inline constexpr std::string_view PASSWORD_AT_ADMIN_MENU = "管理者メニュー";
inline constexpr std::string_view PASSWORD_AT_SETTINGS_PROGRAM = "設定プログラム";
inline constexpr std::array<std::string_view, 2> PASSWORD_PLACES = {PASSWORD_AT_ADMIN_MENU,
                                                                    PASSWORD_AT_SETTINGS_PROGRAM};
// The lengths of an administrator override, as its menu names them.
inline constexpr std::array<std::string_view, 6> OVERRIDE_LABELS = {
    "10分", "30分", "1時間", "6時間", "今日の24時まで", "5分後に再確認"};

// An event of a known kind at a moment the record files can hold (years 0 to 9999), with every detail its
// kind needs, each a valid value.
bool is_valid_event(const Event& event);
// The event as the record keeps it: its moment cut to the whole second and only the details its kind needs.
// Taken for valid events.
Event recorded_form(const Event& event);

// What the settings program shows for the event (UTF-8), e.g.
// "管理者パスワードが違いました（管理者メニュー）". Date-times in the details are shown as month/day and
// hour:minute: "12/17 15:02", "1/5 09:05".
std::string event_text(const Event& event);
// A date-time as event_text shows it.
std::string short_time_text(LocalDateTime moment);

Event monitor_started_event(LocalDateTime now);
Event monitor_stopped_event(LocalDateTime now);
Event monitor_ended_in_session_event(LocalDateTime now, LocalDateTime last_alive, LocalDateTime found_gone);
Event monitor_ended_unclean_event(LocalDateTime now, LocalDateTime last_alive);
Event wrong_password_event(LocalDateTime now, std::string_view where);
Event override_granted_event(LocalDateTime now, std::string_view label);
Event settings_saved_event(LocalDateTime now);
Event time_skip_event(LocalDateTime now, std::int64_t seconds);
Event guard_restored_event(LocalDateTime now);
Event records_cleared_event(LocalDateTime now);

}  // namespace core
