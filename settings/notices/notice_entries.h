#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/notice_settings.h"

namespace settings {

// The notices card's values as the window holds them: the switch and the three minute entries, each empty
// or as typed.
struct NoticeEntries {
    bool enabled = false;
    std::array<std::string, core::NOTICE_LEADS_MAX> leads;

    bool operator==(const NoticeEntries&) const = default;
};

// What a save refuses when the switch is on and the entries hold no lead time, or one out of range.
inline constexpr char NOTICE_LEADS_ERROR[] = "お知らせの時間は1〜60分で入力してください。";
// The lead time of a try-out when no entry holds one.
inline constexpr int TRY_OUT_LEAD_MINUTES = 10;

// The entries that show `settings`: its lead times from the first entry on, the rest empty.
NoticeEntries notice_entries_of(const core::NoticeSettings& settings);

// The keystroke check of a minute entry: empty, or ASCII digits that read as 1..60 (leading zeros ignored).
bool accept_notice_lead_input(std::string_view text);
// The minutes an entry holds, or none when it is empty or no whole number of minutes 1..60.
std::optional<int> notice_lead_minutes(std::string_view text);

// The switch ticked: when all entries are empty, they are filled with 10 and 1 (the third stays empty).
NoticeEntries with_switch_ticked(NoticeEntries entries);

// The settings a save writes, or none when the switch is on and an entry is not 1..60 or none is filled.
// The lead times are distinct (a repeated one is dropped) and largest first; with the switch off the
// entries are not checked and those that hold a lead time are kept.
std::optional<core::NoticeSettings> notice_settings_of(const NoticeEntries& entries);

// The lead time a try-out shows: the largest the entries hold, TRY_OUT_LEAD_MINUTES when none.
int try_out_lead_minutes(const NoticeEntries& entries);

}  // namespace settings
