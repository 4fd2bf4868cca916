#include "core/settings/status_summary.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace core {
namespace {

// The value of a text of ASCII digits of at most `max_length` characters; nothing otherwise.
std::optional<int> digits_value(std::string_view text, std::size_t max_length) {
    if (text.empty() || text.size() > max_length ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// Whether a text of ASCII digits reads as a value from `low` to `high`; long runs of leading zeros
// ("0000300") still read as their value.
bool in_range_ignoring_leading_zeros(std::string_view text, std::int64_t low, std::int64_t high) {
    if (text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
    const std::string_view significant = text.substr(first);
    if (significant.empty()) {
        return low <= 0 && !text.empty();
    }
    const auto value = digits_value(significant, std::to_string(high).size());
    return value && *value >= low && *value <= high;
}

}  // namespace

const std::array<std::string_view, 16> HINT_MESSAGES = {
    "保存してから監視を開始します。",
    "制限ルールは上から順に確認されます。",
    "日またぎの時間帯にも対応しています。",
    "祝日ルールは祝日CSVをもとに判定します。",
    "祝日ファイルは内閣府CSV形式を読み込めます。",
    "90日先まで祝日が無い場合は更新をおすすめします。",
    "テストカウントダウンはパスワードなしで中止できます。",
    "カウントダウン中は管理者メニューから延長や設定変更ができます。",
    "管理者メニューでは10分、30分、1時間、6時間の延長を選べます。",
    "パスワードを設定すると、起動時および管理者メニュー表示時に認証します。",
    "空欄でパスワードを保存すると保護を解除できます。",
    "Windowsログイン時の監視開始は保存後に反映されます。",
    "制限動作はPCロック、スリープ、シャットダウンから選べます。",
    "カウントダウン秒数は5〜300秒で設定できます。",
    "利用可能時間を有効にすると、制限時間外で1日に使える合計時間を曜日・祝日別に設定できます。",
    "設定画面を開いていても、保存済みルールの監視は継続します。",
};

int count_enabled_rules(const EditableSettings& settings) {
    return static_cast<int>(std::count_if(settings.rules.begin(), settings.rules.end(),
                                          [](const EditableRule& rule) { return rule.active; }));
}

SidebarStatus sidebar_status(bool emergency_mode, bool countdown_active, bool monitor_running, bool changed,
                             const EditableSettings& settings) {
    if (emergency_mode) {
        return {"緊急回避中", Tone::emergency};
    }
    if (countdown_active) {
        return {"カウントダウン中", Tone::alert};
    }
    // Above unsaved changes, which the bottom bar shows as well: nothing else tells that no rule is
    // enforced now.
    if (!monitor_running) {
        return {"監視停止中", Tone::alert};
    }
    if (changed) {
        return {"未保存あり", Tone::caution};
    }
    if (count_enabled_rules(settings) == 0 && !settings.available_time_enabled) {
        return {"利用時間計測中", Tone::good};
    }
    return {"監視準備中", Tone::good};
}

bool accept_countdown_input(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const auto value = digits_value(text, 3);
    return value && *value <= 300;
}

bool accept_login_grace_seconds_input(std::string_view text) {
    return text.empty() ||
           in_range_ignoring_leading_zeros(text, LOGIN_GRACE_SECONDS_MIN, LOGIN_GRACE_SECONDS_MAX);
}

bool validate_time_input_hour(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const auto value = digits_value(text, 2);
    return value && *value <= 23;
}

bool validate_time_input_minute(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const auto value = digits_value(text, 2);
    return value && *value <= 59;
}

bool validate_available_time_input(std::string_view text) {
    return text.empty() ||
           in_range_ignoring_leading_zeros(text, AVAILABLE_MINUTES_MIN, AVAILABLE_MINUTES_MAX);
}

}  // namespace core
