#include "core/settings/settings_validation.h"

#include <array>

#include "core/common/text.h"
#include "core/settings/json_values.h"
#include "core/time/day_keys.h"

namespace core {
namespace {

// A text as a whole number, blanks around it ignored; unreadable gives 0.
std::int64_t whole_number_or_zero(const std::string& text) {
    return parse_whole_number_text(trim_white_space(text)).value_or(0);
}

bool is_whole_number(const std::string& text) {
    return !text.empty() && parse_whole_number_text(text).has_value();
}

}  // namespace

std::optional<std::string> validate_rule_times(const EditableSettings& model) {
    for (const EditableRule& rule : model.rules) {
        for (const std::string* part :
             {&rule.start_hour, &rule.start_minute, &rule.end_hour, &rule.end_minute}) {
            if (!is_whole_number(*part)) {
                return "ルール設定に不正な時刻入力があります: " + rule.name;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> validate_countdown_seconds(const EditableSettings& model) {
    const std::int64_t seconds = whole_number_or_zero(model.countdown_seconds);
    if (seconds < COUNTDOWN_SECONDS_MIN || seconds > COUNTDOWN_SECONDS_MAX) {
        return std::string("カウントダウン終了までの秒数は5〜300秒で入力してください。");
    }
    return std::nullopt;
}

std::optional<std::string> validate_custom_action(const EditableSettings& model) {
    if (model.lock_action.action_type == "custom" &&
        trim_white_space(model.lock_action.custom_target).empty()) {
        return std::string("指定動作で実行するファイルまたはコマンドを設定してください。");
    }
    return std::nullopt;
}

std::optional<std::string> validate_available_time(const EditableSettings& model) {
    if (!model.available_time_enabled) {
        return std::nullopt;
    }
    for (std::size_t day = 0; day < DAY_KEY_COUNT; ++day) {
        const std::int64_t minutes = whole_number_or_zero(model.minutes_by_day[day]);
        if (minutes < AVAILABLE_MINUTES_MIN || minutes > AVAILABLE_MINUTES_MAX) {
            return std::string(AVAILABLE_TIME_DAY_LABELS[day]) +
                   "の利用可能時間は1〜1439分で入力してください。\n24時間使える設定にする場合は、この設定を無"
                   "効にしてください。";
        }
    }
    return std::nullopt;
}

std::optional<std::string> first_validation_failure(const EditableSettings& model) {
    for (const auto check : {&validate_rule_times, &validate_countdown_seconds, &validate_custom_action,
                             &validate_available_time}) {
        if (auto message = check(model)) {
            return message;
        }
    }
    return std::nullopt;
}

}  // namespace core
