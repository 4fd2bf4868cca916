#include <string_view>

#include "core/settings/monitor_settings.h"

namespace core {
namespace {

// "HH:MM" (each part a decimal integer text, sign and blanks allowed, no range test) → minutes.
std::optional<std::int64_t> minutes_of_time_text(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string_view text = value.get_ref<const std::string&>();
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto hours = parse_whole_number_text(text.substr(0, colon));
    const auto minutes = parse_whole_number_text(text.substr(colon + 1));
    if (!hours || !minutes) {
        return std::nullopt;
    }
    constexpr std::int64_t LIMIT = 1'000'000'000;  // far outside any day; keeps the sum from overflowing
    return clamp_whole(*hours, -LIMIT, LIMIT) * 60 + clamp_whole(*minutes, -LIMIT, LIMIT);
}

// The truth value of each day key in the rule's "days"; a missing member or "days" selects nothing.
std::array<bool, DAY_KEY_COUNT> selected_days(const Json& rule) {
    std::array<bool, DAY_KEY_COUNT> selected{};
    const auto days = rule.find("days");
    if (days == rule.end() || !days->is_object()) {
        return selected;
    }
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        const auto flag = days->find(std::string(AVAILABLE_TIME_DAY_KEYS[i]));
        selected[i] = flag != days->end() && truth_value(*flag);
    }
    return selected;
}

}  // namespace

std::vector<MonitorRule> monitor_rules(const Json& rules) {
    std::vector<MonitorRule> usable;
    if (!rules.is_array()) {
        return usable;
    }
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const Json& rule = rules[index];
        if (!rule.is_object()) {
            continue;
        }
        const auto active = rule.find("active");
        if (active == rule.end() || !truth_value(*active)) {
            continue;
        }
        const auto start_text = rule.find("start_time");
        const auto end_text = rule.find("end_time");
        if (start_text == rule.end() || end_text == rule.end()) {
            continue;
        }
        const auto start = minutes_of_time_text(*start_text);
        const auto end = minutes_of_time_text(*end_text);
        if (!start || !end) {
            continue;
        }
        usable.push_back({index, *start, *end, selected_days(rule)});
    }
    return usable;
}

}  // namespace core
