#include "settings/notices/notice_entries.h"

#include <algorithm>
#include <functional>

namespace settings {

NoticeEntries notice_entries_of(const core::NoticeSettings& settings) {
    NoticeEntries entries{.enabled = settings.enabled, .leads = {}};
    for (std::size_t i = 0; i < std::min(settings.lead_minutes.size(), entries.leads.size()); ++i) {
        entries.leads[i] = std::to_string(settings.lead_minutes[i]);
    }
    return entries;
}

std::optional<int> notice_lead_minutes(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // Leading zeros ("05", "0060") read as the value after them.
    const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.empty() || significant.size() > 2) {
        return std::nullopt;
    }
    int minutes = 0;
    for (const char digit : significant) {
        minutes = minutes * 10 + (digit - '0');
    }
    if (minutes < core::NOTICE_LEAD_MINUTES_MIN || minutes > core::NOTICE_LEAD_MINUTES_MAX) {
        return std::nullopt;
    }
    return minutes;
}

bool accept_notice_lead_input(std::string_view text) {
    return text.empty() || notice_lead_minutes(text).has_value();
}

NoticeEntries with_switch_ticked(NoticeEntries entries) {
    entries.enabled = true;
    if (std::all_of(entries.leads.begin(), entries.leads.end(),
                    [](const std::string& lead) { return lead.empty(); })) {
        entries.leads = {"10", "1", ""};
    }
    return entries;
}

std::optional<core::NoticeSettings> notice_settings_of(const NoticeEntries& entries) {
    core::NoticeSettings settings{.enabled = entries.enabled, .lead_minutes = {}};
    for (const std::string& lead : entries.leads) {
        const std::optional<int> minutes = notice_lead_minutes(lead);
        if (!minutes) {
            if (entries.enabled && !lead.empty()) {
                return std::nullopt;
            }
            continue;
        }
        if (std::find(settings.lead_minutes.begin(), settings.lead_minutes.end(), *minutes) ==
            settings.lead_minutes.end()) {
            settings.lead_minutes.push_back(*minutes);
        }
    }
    if (entries.enabled && settings.lead_minutes.empty()) {
        return std::nullopt;
    }
    std::sort(settings.lead_minutes.begin(), settings.lead_minutes.end(), std::greater<>());
    return settings;
}

int try_out_lead_minutes(const NoticeEntries& entries) {
    std::optional<int> largest;
    for (const std::string& lead : entries.leads) {
        if (const auto minutes = notice_lead_minutes(lead); minutes && (!largest || *minutes > *largest)) {
            largest = minutes;
        }
    }
    return largest.value_or(TRY_OUT_LEAD_MINUTES);
}

}  // namespace settings
