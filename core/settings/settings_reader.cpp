// The two readers of the settings document. They share the conversions and most steps; they differ in the
// order of the steps, in what they hold, and in how they treat the rule list.

#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/common/json_input.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "platform/files.h"

namespace core {
namespace {

// Stops a read part-way; the message becomes the read's error.
class ReadFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void wrong_type(const std::string& key, const char* expected, const Json& value) {
    throw ReadFailure("'" + key + "' must be " + expected + ", not " + json_type_name(value));
}

bool boolean_value(const std::string& key, const Json& value) {
    const auto flag = to_boolean(value);
    if (!flag) {
        wrong_type(key, "a boolean", value);
    }
    return *flag;
}

const std::string& text_value(const std::string& key, const Json& value) {
    if (!value.is_string()) {
        wrong_type(key, "a text", value);
    }
    return value.get_ref<const std::string&>();
}

// The document's text parsed as a JSON object; fails with the reason it is unreadable.
Result<Json> parse_document(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        return Failure{"unexpected UTF-8 byte-order mark at the start of the document"};
    }
    auto root = parse_json_input(text);
    if (root && !root.value().is_object()) {
        return Failure{"the document is not a JSON object"};
    }
    return root;
}

// countdown_seconds, clamped; 15 when it cannot be converted.
std::optional<std::int64_t> read_countdown_seconds(const Json& root) {
    const Json* value = member(root, "countdown_seconds");
    if (value == nullptr) {
        return std::nullopt;
    }
    return countdown_seconds_in_use(*value);
}

// login_grace_enabled, or the older login_grace_minutes.
std::optional<bool> read_login_grace_enabled(const Json& root) {
    if (const Json* value = member(root, "login_grace_enabled")) {
        return boolean_value("login_grace_enabled", *value);
    }
    if (const Json* minutes = member(root, "login_grace_minutes")) {
        const auto whole = to_whole_number(*minutes);
        return whole.has_value() && *whole > 0;
    }
    return std::nullopt;
}

// login_grace_seconds as read, or minutes × 60 from the older key.
std::optional<Json> read_login_grace_seconds(const Json& root) {
    if (const Json* value = member(root, "login_grace_seconds")) {
        return *value;
    }
    if (const Json* minutes = member(root, "login_grace_minutes")) {
        const auto whole = to_whole_number(*minutes);
        if (!whole) {
            return Json(LOGIN_GRACE_SECONDS_DEFAULT);
        }
        const std::int64_t limited = clamp_whole(*whole, -1'000'000, 1'000'000);
        return Json(clamp_whole(limited * 60, LOGIN_GRACE_SECONDS_MIN, LOGIN_GRACE_SECONDS_MAX));
    }
    return std::nullopt;
}

// lock_action; nothing when the value is not an object.
std::optional<LockAction> read_lock_action(const Json& root) {
    static const Json empty_object = Json::object();
    const Json* value = member(root, "lock_action");
    const Json& object = value == nullptr ? empty_object : *value;
    if (!object.is_object()) {
        return std::nullopt;
    }
    LockAction action;
    action.action_type = "lock";
    if (const Json* type = member(object, "action_type")) {
        action.action_type = text_value("lock_action.action_type", *type);
    }
    if (const Json* target = member(object, "custom_target")) {
        action.custom_target = text_value("lock_action.custom_target", *target);
    }
    if (const Json* arguments = member(object, "custom_arguments")) {
        action.custom_arguments = text_value("lock_action.custom_arguments", *arguments);
    }
    return action;
}

// holiday_file.
std::optional<std::string> read_holiday_file(const Json& root) {
    if (const Json* value = member(root, "holiday_file")) {
        return text_value("holiday_file", *value);
    }
    return std::nullopt;
}

struct AvailableTime {
    bool enabled = false;
    MinutesByDay minutes = DEFAULT_MINUTES_BY_DAY;
};

// available_time; nothing when the value is not an object.
std::optional<AvailableTime> read_available_time(const Json& root) {
    static const Json empty_object = Json::object();
    const Json* value = member(root, "available_time");
    const Json& object = value == nullptr ? empty_object : *value;
    if (!object.is_object()) {
        return std::nullopt;
    }
    AvailableTime result;
    const Json* enabled = member(object, "enabled");
    result.enabled = enabled != nullptr && truth_value(*enabled);

    std::int64_t older = AVAILABLE_MINUTES_DEFAULT;
    if (const Json* per_day = member(object, "minutes_per_day")) {
        older = to_whole_number(*per_day).value_or(AVAILABLE_MINUTES_DEFAULT);
    }
    const Json* by_day = member(object, "minutes_by_day");
    if (by_day != nullptr && !by_day->is_object()) {
        by_day = nullptr;
    }
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        std::int64_t minutes = older;
        if (by_day != nullptr) {
            if (const Json* day = member(*by_day, std::string(AVAILABLE_TIME_DAY_KEYS[i]).c_str())) {
                minutes = to_whole_number(*day).value_or(older);
            }
        }
        result.minutes[i] = clamp_whole(minutes, AVAILABLE_MINUTES_MIN, AVAILABLE_MINUTES_MAX);
    }
    return result;
}

// The document's bytes, or the status of a read that found none: missing or unreadable. Only a failed read
// asks whether the document is there at all, so that a read is one open and one read. A name that cannot
// be looked up (a loop of links) is unreadable, not missing.
platform::Result<std::string, SettingsReadResult> read_document_bytes(const std::filesystem::path& path) {
    auto text = platform::read_file(path, SETTINGS_DOCUMENT_MAX_BYTES);
    if (text) {
        return std::move(text).value();
    }
    std::error_code exists_error;
    if (std::filesystem::exists(path, exists_error) || exists_error) {
        return SettingsReadResult{SettingsReadResult::Status::unreadable, text.error().text};
    }
    return SettingsReadResult{};
}

template <typename ReadText>
SettingsReadResult read_document_file(const std::filesystem::path& path, ReadText&& read_text) {
    const auto text = read_document_bytes(path);
    return text ? read_text(text.value()) : text.error();
}

// Parses the document and runs the steps of a reader over it. A document that cannot be parsed is
// unreadable; a value that stops a step fails the read part-way.
template <typename Steps>
SettingsReadResult run_steps(std::string_view text, Steps&& steps) {
    const auto root = parse_document(text);
    if (!root) {
        return {SettingsReadResult::Status::unreadable, root.error().message};
    }
    try {
        steps(root.value());
    } catch (const ReadFailure& failure) {
        return {SettingsReadResult::Status::failed_part_way, failure.what()};
    }
    return {SettingsReadResult::Status::read, {}};
}

// "22:00:30" → "22" and "00": the text before the first ":" and the text between the first and second.
std::pair<std::string, std::string> split_time_text(const std::string& key, const Json& value) {
    const std::string& text = text_value(key, value);
    const auto first = text.find(':');
    if (first == std::string::npos) {
        throw ReadFailure("'" + key + "' has no ':': " + text);
    }
    const auto second = text.find(':', first + 1);
    return {text.substr(0, first),
            text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

std::string whole_number_text(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

EditableRule read_editable_rule(const Json& element, std::size_t position) {
    const std::string prefix = "rules[" + std::to_string(position) + "]";
    if (!element.is_object()) {
        throw ReadFailure(prefix + " is not an object");
    }
    EditableRule rule;
    rule.id = element.contains("id") ? element["id"] : Json(-1);
    if (const Json* name = member(element, "name")) {
        rule.name = text_value(prefix + ".name", *name);
    }
    if (const Json* active = member(element, "active")) {
        rule.active = boolean_value(prefix + ".active", *active);
    }
    if (const Json* start = member(element, "start_time")) {
        std::tie(rule.start_hour, rule.start_minute) = split_time_text(prefix + ".start_time", *start);
    }
    if (const Json* end = member(element, "end_time")) {
        std::tie(rule.end_hour, rule.end_minute) = split_time_text(prefix + ".end_time", *end);
    }
    const Json* days = member(element, "days");
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        const Json* flag = (days != nullptr && days->is_object())
                               ? member(*days, std::string(AVAILABLE_TIME_DAY_KEYS[i]).c_str())
                               : nullptr;
        rule.days[i] = flag != nullptr && truth_value(*flag);
    }
    return rule;
}

}  // namespace

std::int64_t countdown_seconds_in_use(const Json& held_value) {
    const auto whole = to_whole_number(held_value);
    if (!whole) {
        return COUNTDOWN_SECONDS_DEFAULT;
    }
    return clamp_whole(*whole, COUNTDOWN_SECONDS_MIN, COUNTDOWN_SECONDS_MAX);
}

std::int64_t login_grace_seconds_in_use(const Json& held_value) {
    const auto whole = to_whole_number(held_value);
    if (!whole) {
        return LOGIN_GRACE_SECONDS_DEFAULT;
    }
    return clamp_whole(*whole, LOGIN_GRACE_SECONDS_MIN, LOGIN_GRACE_SECONDS_MAX);
}

SettingsReadResult read_monitor_settings_text(std::string_view text, MonitorSettings& settings) {
    return run_steps(text, [&](const Json& root) {
        if (auto seconds = read_countdown_seconds(root)) {
            settings.countdown = std::chrono::seconds(*seconds);
        }
        if (auto enabled = read_login_grace_enabled(root)) {
            settings.login_grace_enabled = *enabled;
        }
        if (auto seconds = read_login_grace_seconds(root)) {
            settings.login_grace = std::chrono::seconds(login_grace_seconds_in_use(*seconds));
        }
        if (auto action = read_lock_action(root)) {
            settings.lock_action = std::move(*action);
        }
        if (auto holiday_file = read_holiday_file(root)) {
            settings.holiday_file = std::move(*holiday_file);
        }
        if (auto available = read_available_time(root)) {
            settings.available_time_enabled = available->enabled;
            settings.allowance = allowance_of(available->minutes);
        }
        if (const Json* rules = member(root, "rules")) {
            if (!rules->is_array()) {
                wrong_type("rules", "a list", *rules);
            }
            settings.rules = monitor_rules(*rules);
        }
    });
}

SettingsReadResult read_monitor_settings(const std::filesystem::path& path, MonitorSettings& settings) {
    return read_document_file(
        path, [&](std::string_view text) { return read_monitor_settings_text(text, settings); });
}

SettingsReadResult MonitorSettingsLoader::load(const std::filesystem::path& path, MonitorSettings& settings) {
    auto text = read_document_bytes(path);
    if (!text) {
        if (text.error().failed()) {
            last_text_.reset();
        }
        return text.error();
    }
    if (text.value() != last_text_) {
        last_result_ = read_monitor_settings_text(text.value(), settings);
        last_text_ = std::move(text).value();
    }
    return last_result_;
}

SettingsReadResult read_editable_settings_text(std::string_view text, EditableSettings& model) {
    return run_steps(text, [&](const Json& root) {
        if (const Json* auto_start = member(root, "auto_start")) {
            model.auto_start = boolean_value("auto_start", *auto_start);
        }
        if (auto holiday_file = read_holiday_file(root)) {
            model.holiday_file = std::move(*holiday_file);
        }
        if (auto seconds = read_countdown_seconds(root)) {
            model.countdown_seconds = std::to_string(*seconds);
        }
        if (auto enabled = read_login_grace_enabled(root)) {
            model.login_grace_enabled = *enabled;
        }
        if (auto seconds = read_login_grace_seconds(root)) {
            model.login_grace_seconds = whole_number_text(*seconds);
        }
        if (auto action = read_lock_action(root)) {
            model.lock_action = std::move(*action);
        }
        if (auto available = read_available_time(root)) {
            model.available_time_enabled = available->enabled;
            for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
                model.minutes_by_day[i] = std::to_string(available->minutes[i]);
            }
        }
        model.rules.clear();
        if (const Json* rules = member(root, "rules")) {
            if (!rules->is_array()) {
                wrong_type("rules", "a list", *rules);
            }
            for (std::size_t i = 0; i < rules->size(); ++i) {
                model.rules.push_back(read_editable_rule((*rules)[i], i));
            }
        }
    });
}

SettingsReadResult read_editable_settings(const std::filesystem::path& path, EditableSettings& model) {
    return read_document_file(
        path, [&](std::string_view text) { return read_editable_settings_text(text, model); });
}

}  // namespace core
