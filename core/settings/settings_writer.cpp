#include <string>
#include <string_view>

#include "core/settings/settings_document.h"
#include "platform/files.h"

namespace core {
namespace {

constexpr std::string_view NEWLINE = "\r\n";
constexpr int INDENT = 4;

void write_value(std::string& out, const OrderedJson& value, int depth) {
    const auto pad = [&](int level) { out.append(static_cast<std::size_t>(level * INDENT), ' '); };
    if (value.is_object() && !value.empty()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += first ? "" : ",";
            first = false;
            out += NEWLINE;
            pad(depth + 1);
            out += OrderedJson(key).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
            out += ": ";
            write_value(out, member, depth + 1);
        }
        out += NEWLINE;
        pad(depth);
        out += '}';
    } else if (value.is_array() && !value.empty()) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            out += first ? "" : ",";
            first = false;
            out += NEWLINE;
            pad(depth + 1);
            write_value(out, element, depth + 1);
        }
        out += NEWLINE;
        pad(depth);
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
}

OrderedJson days_object(const std::array<bool, DAY_KEY_COUNT>& flags) {
    OrderedJson days = OrderedJson::object();
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        days[std::string(AVAILABLE_TIME_DAY_KEYS[i])] = flags[i];
    }
    return days;
}

}  // namespace

std::string write_settings_document(const SettingsDocument& document) {
    OrderedJson root = OrderedJson::object();
    root["auto_start"] = document.auto_start;
    root["holiday_file"] = document.holiday_file;
    root["countdown_seconds"] = document.countdown_seconds;
    root["login_grace_enabled"] = document.login_grace_enabled;
    root["login_grace_seconds"] = document.login_grace_seconds;

    OrderedJson minutes = OrderedJson::object();
    for (std::size_t i = 0; i < DAY_KEY_COUNT; ++i) {
        minutes[std::string(AVAILABLE_TIME_DAY_KEYS[i])] = document.minutes_by_day[i];
    }
    root["available_time"] =
        OrderedJson{{"enabled", document.available_time_enabled}, {"minutes_by_day", minutes}};

    root["lock_action"] = OrderedJson{{"action_type", document.lock_action.action_type},
                                      {"custom_target", document.lock_action.custom_target},
                                      {"custom_arguments", document.lock_action.custom_arguments}};

    OrderedJson rules = OrderedJson::array();
    for (const RuleRecord& rule : document.rules) {
        OrderedJson entry = OrderedJson::object();
        entry["id"] = OrderedJson(rule.id);
        entry["name"] = rule.name;
        entry["active"] = rule.active;
        entry["start_time"] = rule.start_time;
        entry["end_time"] = rule.end_time;
        entry["days"] = days_object(rule.days);
        rules.push_back(std::move(entry));
    }
    root["rules"] = std::move(rules);

    std::string out;
    write_value(out, root, 0);
    return out;
}

Result<> save_settings_document(const std::filesystem::path& path, const SettingsDocument& document) {
    const std::string text = write_settings_document(document);
    // The monitor would refuse a larger document and keep running on the previous one: write nothing.
    if (text.size() > SETTINGS_DOCUMENT_MAX_BYTES) {
        return Failure{"設定が大きすぎます（" + std::to_string(text.size()) + "バイト。読み込める上限は" +
                       std::to_string(SETTINGS_DOCUMENT_MAX_BYTES) +
                       "バイトです）。ルールの数を減らしてください。"};
    }
    if (auto saved = platform::write_file_replacing(path, text); !saved) {
        return failure_of(saved.error());
    }
    return {};
}

}  // namespace core
