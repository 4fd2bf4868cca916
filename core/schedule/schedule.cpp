#include "core/schedule/schedule.h"

#include <optional>
#include <string_view>

#include "core/schedule/day_key_for_date.h"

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

bool is_selected_for_key(const Json& rule, const std::string& day_key) {
    const auto days = rule.find("days");
    if (days == rule.end() || !days->is_object()) {
        return false;
    }
    const auto flag = days->find(day_key);
    return flag != days->end() && truth_value(*flag);
}

}  // namespace

bool is_day_selected_for_rule(const Json& rule, LocalDate date, const HolidayCalendar& calendar) {
    return is_selected_for_key(rule, std::string(day_key_for_date(date, calendar)));
}

std::vector<RuleContext> get_matching_rule_contexts(const Json& rules, const HolidayCalendar& calendar,
                                                    LocalDateTime now) {
    std::vector<RuleContext> open;
    if (!rules.is_array()) {
        return open;
    }
    const std::int64_t current = minute_of_day(now);
    const LocalDate today = date_of(now);
    const LocalDate yesterday = previous_day(today);
    // The two day keys every rule is judged by, found once per evaluation.
    const std::string today_key(day_key_for_date(today, calendar));
    const std::string yesterday_key(day_key_for_date(yesterday, calendar));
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
        if (*start <= *end) {
            if (*start <= current && current < *end && is_selected_for_key(rule, today_key)) {
                open.push_back({index, &rule, today});
            }
        } else if (current >= *start && is_selected_for_key(rule, today_key)) {
            open.push_back({index, &rule, today});
        } else if (current < *end && is_selected_for_key(rule, yesterday_key)) {
            open.push_back({index, &rule, yesterday});
        }
    }
    return open;
}

}  // namespace core
