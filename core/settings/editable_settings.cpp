#include "core/settings/editable_settings.h"

#include "core/common/text.h"

namespace core {
namespace {

std::string trimmed(const std::string& text) {
    return std::string(trim_white_space(text));
}

}  // namespace

std::string pad_time_part(const std::string& text) {
    const std::size_t characters = count_characters(text);
    if (characters >= 2) {
        return text;
    }
    return std::string(2 - characters, '0') + text;
}

Result<SettingsDocument> convert_settings_to_data(const EditableSettings& model) {
    SettingsDocument document;
    document.auto_start = model.auto_start;
    document.holiday_file = model.holiday_file;
    document.countdown_seconds = countdown_seconds_in_use(Json(model.countdown_seconds));
    document.login_grace_enabled = model.login_grace_enabled;

    // Written as typed, never clamped, so never changed: a number beyond the 64-bit range is refused
    // rather than saturated.
    const auto grace = read_whole_number_text(model.login_grace_seconds);
    if (!grace) {
        return Failure{"ログイン猶予の秒数が整数ではありません: '" + model.login_grace_seconds + "'"};
    }
    if (!grace->in_range) {
        return Failure{"ログイン猶予の秒数が扱える範囲を超えています: '" + model.login_grace_seconds + "'"};
    }
    document.login_grace_seconds = grace->value;

    document.available_time_enabled = model.available_time_enabled;
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        document.minutes_by_day[i] = allowance_minutes_of_entry(model.minutes_by_day[i]);
    }

    document.lock_action.action_type = model.lock_action.action_type;
    document.lock_action.custom_target = trimmed(model.lock_action.custom_target);
    document.lock_action.custom_arguments = trimmed(model.lock_action.custom_arguments);

    for (const EditableRule& editable : model.rules) {
        RuleRecord rule;
        rule.id = editable.id;
        rule.name = editable.name;
        rule.active = editable.active;
        rule.start_time = pad_time_part(editable.start_hour) + ":" + pad_time_part(editable.start_minute);
        rule.end_time = pad_time_part(editable.end_hour) + ":" + pad_time_part(editable.end_minute);
        rule.days = editable.days;
        document.rules.push_back(std::move(rule));
    }
    return document;
}

}  // namespace core
