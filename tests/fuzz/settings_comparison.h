/*
 * Each overload checks its fields in a fixed order and returns the name of the first one that is
 * unequal, or an empty string when all match, so callers test the result with empty(). The
 * document and monitor overloads pass the lock action to the lock-action overload and return its
 * name unchanged. The monitor overload reports its fields under the document's names, so messages
 * from both readers read alike.
 */
#pragma once

// Field-by-field comparison of what the settings readers produce, naming the first field that differs, for
// the settings fuzz targets' messages.

#include <string>

#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"

namespace fuzz {

// Empty only when type, target and arguments all match; when several differ, the order of these
// checks decides which name is reported.
inline std::string first_difference(const core::LockAction& a, const core::LockAction& b) {
    if (a.action_type != b.action_type) {
        return "lock_action.action_type";
    }
    if (a.custom_target != b.custom_target) {
        return "lock_action.custom_target";
    }
    if (a.custom_arguments != b.custom_arguments) {
        return "lock_action.custom_arguments";
    }
    return {};
}

// The first field in which two documents differ; empty when they are the same.
inline std::string first_difference(const core::SettingsDocument& a, const core::SettingsDocument& b) {
    if (a.auto_start != b.auto_start) {
        return "auto_start";
    }
    if (a.holiday_file != b.holiday_file) {
        return "holiday_file";
    }
    if (a.countdown_seconds != b.countdown_seconds) {
        return "countdown_seconds";
    }
    if (a.login_grace_enabled != b.login_grace_enabled) {
        return "login_grace_enabled";
    }
    if (a.login_grace_seconds != b.login_grace_seconds) {
        return "login_grace_seconds";
    }
    if (a.available_time_enabled != b.available_time_enabled) {
        return "available_time.enabled";
    }
    if (a.minutes_by_day != b.minutes_by_day) {
        return "available_time.minutes_by_day";
    }
    // The if-initializer returns the nested name only when it is non-empty, so equal lock actions
    // fall through to the rule checks.
    if (auto lock = first_difference(a.lock_action, b.lock_action); !lock.empty()) {
        return lock;
    }
    // Sizes are compared first so the loop can index both lists with the same i; lists of 2 and 3
    // rules return here before any rule is read.
    if (a.rules.size() != b.rules.size()) {
        return "the number of rules";
    }
    for (std::size_t i = 0; i < a.rules.size(); ++i) {
        const auto& x = a.rules[i];
        const auto& y = b.rules[i];
        const std::string at = "rules[" + std::to_string(i) + "].";
        if (x.id != y.id) {
            // Both ids are put into the message as their dumped JSON text, so the reader sees the
            // two differing values.
            return at + "id (" + x.id.dump() + " and " + y.id.dump() + ")";
        }
        if (x.name != y.name) {
            return at + "name";
        }
        if (x.active != y.active) {
            return at + "active";
        }
        if (x.start_time != y.start_time) {
            return at + "start_time";
        }
        if (x.end_time != y.end_time) {
            return at + "end_time";
        }
        if (x.days != y.days) {
            return at + "days";
        }
    }
    return {};
}

inline std::string first_difference(const core::MonitorSettings& a, const core::MonitorSettings& b) {
    if (a.countdown != b.countdown) {
        return "countdown_seconds";
    }
    if (a.login_grace_enabled != b.login_grace_enabled) {
        return "login_grace_enabled";
    }
    if (a.login_grace != b.login_grace) {
        // The two grace periods are shown in whole seconds, taken from count().
        return "login_grace_seconds (" + std::to_string(a.login_grace.count()) + " and " +
               std::to_string(b.login_grace.count()) + ")";
    }
    if (a.available_time_enabled != b.available_time_enabled) {
        return "available_time.enabled";
    }
    if (a.allowance != b.allowance) {
        return "available_time.minutes_by_day";
    }
    // The rule lists are compared whole with ==, so this message names no index.
    if (a.rules != b.rules) {
        return "rules";
    }
    if (auto lock = first_difference(a.lock_action, b.lock_action); !lock.empty()) {
        return lock;
    }
    if (a.holiday_file != b.holiday_file) {
        return "holiday_file";
    }
    return {};
}

}  // namespace fuzz
