// The monitor's reading of Mirevane.json.
//
// Properties: the reader never throws; the values it keeps are within their ranges; reading the same text
// again over what it left changes nothing (the monitor's loader skips unchanged bytes on that ground); the
// values, written by the writer, read back the same; the rule windows found open in the rule list as read
// are active rules of the list, in list order; and where the settings program's reader also reads
// the text to the end, the two readers agree on every value both hold (the monitor fails wherever the
// settings program fails too, never the other way round).

#include <algorithm>

#include "core/common/json_input.h"
#include "core/schedule/schedule.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "fuzz_support.h"
#include "settings_comparison.h"

namespace {

using Status = core::SettingsReadResult::Status;

void check_ranges(const core::MonitorSettings& settings) {
    fuzz::check(settings.countdown.count() >= core::COUNTDOWN_SECONDS_MIN &&
                    settings.countdown.count() <= core::COUNTDOWN_SECONDS_MAX,
                "the countdown is within 5..300 seconds");
    fuzz::check(settings.login_grace.count() >= core::LOGIN_GRACE_SECONDS_MIN &&
                    settings.login_grace.count() <= core::LOGIN_GRACE_SECONDS_MAX,
                "the login grace is within 1..300 seconds");
    for (const std::chrono::minutes minutes : settings.allowance) {
        fuzz::check(
            minutes.count() >= core::AVAILABLE_MINUTES_MIN && minutes.count() <= core::AVAILABLE_MINUTES_MAX,
            "every day's allowance is within 1..1439 minutes");
    }
}

// The monitor's values as the settings program would save them (no rules: the monitor keeps only those it
// can use).
core::SettingsDocument as_document(const core::MonitorSettings& settings) {
    core::SettingsDocument document;
    document.holiday_file = settings.holiday_file;
    document.countdown_seconds = settings.countdown.count();
    document.login_grace_enabled = settings.login_grace_enabled;
    document.login_grace_seconds = settings.login_grace.count();
    document.available_time_enabled = settings.available_time_enabled;
    for (std::size_t i = 0; i < core::DAY_KEY_COUNT; ++i) {
        document.minutes_by_day[i] = settings.allowance[i].count();
    }
    document.lock_action = settings.lock_action;
    return document;
}

// The rules as read are active objects of the document's list, in list order; the rule windows found open
// among them are some of them, in the same order.
void check_rules(std::string_view text, const std::vector<core::MonitorRule>& rules) {
    const auto root = core::parse_json_input(text);
    const core::Json* list = nullptr;
    if (root && root.value().is_object() && root.value().contains("rules")) {
        list = &root.value()["rules"];
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        fuzz::check(i == 0 || rules[i - 1].index < rules[i].index, "the rules are in list order");
        if (list != nullptr && list->is_array()) {
            fuzz::check(rules[i].index < list->size() && (*list)[rules[i].index].is_object() &&
                            core::truth_value((*list)[rules[i].index].at("active")),
                        "only an active rule of the list is kept");
        }
    }
    static const core::HolidayCalendar holidays(std::vector<std::string>{"2026-12-14"});
    static const core::LocalDateTime moments[] = {core::make_local_date_time(2026, 12, 14, 0, 30),
                                                  core::make_local_date_time(2026, 12, 15, 12, 0),
                                                  core::make_local_date_time(2026, 12, 15, 23, 59, 59.5)};
    for (const auto moment : moments) {
        const auto open = core::get_matching_rule_contexts(rules, holidays, moment);
        for (std::size_t i = 0; i < open.size(); ++i) {
            fuzz::check(
                std::any_of(rules.begin(), rules.end(),
                            [&](const core::MonitorRule& rule) { return rule.index == open[i].rule_index; }),
                "an open window names a rule of the list");
            fuzz::check(i == 0 || open[i - 1].rule_index < open[i].rule_index,
                        "open windows are in list order");
        }
    }
}

// The values both readers hold must be the same when both read the text to the end.
void check_agreement(const core::MonitorSettings& monitor, const core::EditableSettings& editable) {
    fuzz::check_equal(editable.countdown_seconds, std::to_string(monitor.countdown.count()),
                      "both readers hold the same countdown");
    fuzz::check(editable.login_grace_enabled == monitor.login_grace_enabled,
                "both readers hold the same login grace switch");
    fuzz::check(fuzz::first_difference(editable.lock_action, monitor.lock_action).empty(),
                "both readers hold the same lock action");
    fuzz::check_equal(editable.holiday_file, monitor.holiday_file, "both readers hold the same holiday file");
    fuzz::check(editable.available_time_enabled == monitor.available_time_enabled,
                "both readers hold the same allowance switch");
    for (std::size_t i = 0; i < core::DAY_KEY_COUNT; ++i) {
        fuzz::check_equal(editable.minutes_by_day[i], std::to_string(monitor.allowance[i].count()),
                          "both readers hold the same allowance of each day");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the monitor's reading of the settings document", [&] {
        core::MonitorSettings settings;
        const auto result = core::read_monitor_settings_text(text, settings);
        fuzz::check(result.read_to_end() == result.error.empty(),
                    "an error text exactly when the read failed");
        fuzz::check(result.status != Status::missing, "a text is never a missing document");
        check_ranges(settings);
        check_rules(text, settings.rules);

        core::MonitorSettings twice = settings;
        const auto second = core::read_monitor_settings_text(text, twice);
        fuzz::check(second.status == result.status && second.error == result.error,
                    "a second reading of the same text ends the same way");
        const std::string changed = fuzz::first_difference(settings, twice);
        fuzz::check(changed.empty(), "a second reading of the same text keeps " + changed);

        core::EditableSettings editable;
        const auto editable_result = core::read_editable_settings_text(text, editable);
        fuzz::check((result.status == Status::unreadable) == (editable_result.status == Status::unreadable),
                    "both readers find the same texts unreadable");
        if (editable_result.read_to_end()) {
            fuzz::check(
                result.read_to_end(),
                "the monitor reads to the end what the settings program reads to the end: " + result.error);
        }
        if (!result.read_to_end()) {
            return;
        }
        if (editable_result.read_to_end()) {
            check_agreement(settings, editable);
        }

        core::MonitorSettings reread;
        const auto round_trip =
            core::read_monitor_settings_text(core::write_settings_document(as_document(settings)), reread);
        reread.rules = settings.rules;  // the document written holds no rules
        fuzz::check(round_trip.read_to_end(), "the writer's document reads to the end: " + round_trip.error);
        const std::string difference = fuzz::first_difference(settings, reread);
        fuzz::check(difference.empty(), "the values written read back to the same " + difference);
    });
    return 0;
}
