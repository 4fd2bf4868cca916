// The settings document, the usage file and the override file, in two versions each, with their writers
// and the readers of both programs.

#include "data_file_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/handoff/handoff.h"
#include "core/monitor/admin_override_store.h"
#include "core/monitor/monitor_holidays.h"
#include "core/monitor/usage_ledger.h"
#include "core/schedule/holiday_file.h"
#include "core/schedule/holiday_messages.h"
#include "core/settings/data_folder.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "platform/executable_name.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"

namespace reliability::data_file_support {

// The settings document: the versions differ in every part a reader takes, and in length (300 rules against
// 120), so that no mix of the two passes as either.
core::SettingsDocument settings_version(int version) {
    core::SettingsDocument document;
    document.countdown_seconds = version == 0 ? 10 : 20;
    document.holiday_file = version == 0 ? "C:/祝日/朝.csv" : "C:/祝日/夜.csv";
    document.lock_action.action_type = version == 0 ? "lock" : "sleep";
    document.available_time_enabled = version == 1;
    const int count = version == 0 ? 300 : 120;
    for (int i = 0; i < count; ++i) {
        core::RuleRecord rule;
        rule.id = i;
        rule.name = (version == 0 ? "朝の規則 " : "夜の規則 ") + std::to_string(i);
        rule.start_time = version == 0 ? "06:00" : "21:00";
        rule.end_time = version == 0 ? "08:00" : "23:30";
        rule.days[static_cast<std::size_t>(i) % rule.days.size()] = true;
        document.rules.push_back(std::move(rule));
    }
    return document;
}

ReadBack from_settings_status(const core::SettingsReadResult& result) {
    switch (result.status) {
        case core::SettingsReadResult::Status::missing:
            return {Outcome::missing, std::nullopt, {}};
        case core::SettingsReadResult::Status::read:
            return read_as(std::nullopt);
        default:
            return {Outcome::unreadable, std::nullopt, result.error};
    }
}

DataFile settings_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::CONFIG_FILE);
    };
    Reader settings_program{"settings program", true, [path](const std::filesystem::path& root) {
                                core::EditableSettings model;
                                const auto result = core::read_editable_settings(path(root), model);
                                ReadBack read = from_settings_status(result);
                                if (read.outcome == Outcome::read) {
                                    read.version = version_where([&](int version) {
                                        const auto expected = settings_version(version);
                                        return model.countdown_seconds ==
                                                   std::to_string(expected.countdown_seconds) &&
                                               model.holiday_file == expected.holiday_file &&
                                               model.rules.size() == expected.rules.size() &&
                                               model.rules.back().name == expected.rules.back().name;
                                    });
                                    read.detail = std::to_string(model.rules.size()) + " rules";
                                }
                                return read;
                            }};
    Reader monitor{"monitor", true, [path](const std::filesystem::path& root) {
                       core::MonitorSettings settings;
                       const auto result = core::read_monitor_settings(path(root), settings);
                       ReadBack read = from_settings_status(result);
                       if (read.outcome == Outcome::read) {
                           read.version = version_where([&](int version) {
                               const auto expected = settings_version(version);
                               return settings.countdown.count() == expected.countdown_seconds &&
                                      settings.holiday_file == expected.holiday_file &&
                                      settings.lock_action == expected.lock_action &&
                                      settings.rules.size() == expected.rules.size();
                           });
                       }
                       return read;
                   }};
    return {.name = "settings",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                if (auto saved = core::save_settings_document(path(root), settings_version(version));
                    !saved) {
                    return saved.error().message;
                }
                return std::nullopt;
            },
            .write_reported = {},
            .report_prefix = "",
            .readers = {settings_program, monitor},
            .max_bytes = core::SETTINGS_DOCUMENT_MAX_BYTES,
            .invalid_text = "{\"countdown_seconds\": 10, \"holiday_file\": \"C:/\xff\xfe/a.csv\"}"};
}

// The usage file: the eight dates the retention keeps, with other totals and another order in version 1.
core::OrderedJson usage_version(int version) {
    core::OrderedJson dates = core::OrderedJson::object();
    for (int day = 7; day <= 14; ++day) {
        const int date = version == 0 ? day : 21 - day;
        char name[16];
        std::snprintf(name, sizeof name, "2026-12-%02d", date);
        dates[name] = version == 0 ? 3600 + day : 60 * day;
    }
    return dates;
}

DataFile usage_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::USAGE_FILE);
    };
    Reader ledger{"both programs", false, [path](const std::filesystem::path& root) {
                      const auto dates = core::read_usage_dates(path(root));
                      if (dates.empty()) {
                          return ReadBack{Outcome::nothing, std::nullopt, {}};
                      }
                      return read_as(
                          version_where([&](int version) { return dates == usage_version(version); }),
                          dates.dump());
                  }};
    ledger.on_invalid_text = Outcome::nothing;
    return {.name = "usage",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                if (auto written = core::write_usage_dates(path(root), usage_version(version)); !written) {
                    return written.error().text;
                }
                return std::nullopt;
            },
            // The monitor's tick: five seconds of use booked on 2026-12-14.
            .write_reported =
                [path](const std::filesystem::path& root) {
                    const core::MonitorSettings settings;
                    const core::HolidayCalendar holidays;
                    std::vector<std::string> lines;
                    const LocalDateTime start = make_local_date_time(2026, 12, 14, 12, 0, 0);
                    core::UsageLedger ledger(path(root), start,
                                             [&](std::string_view line) { lines.emplace_back(line); });
                    ledger.account_until({.now = start + std::chrono::seconds(5),
                                          .settings = settings,
                                          .calendar = holidays,
                                          .open_rule = std::nullopt,
                                          .desktop = core::DesktopState::unlocked,
                                          .countdown_active = false});
                    return joined(lines);
                },
            .report_prefix = "Failed to save available-time usage state: ",
            .readers = {ledger},
            .max_bytes = core::USAGE_FILE_MAX_BYTES,
            .invalid_text = "{\"version\": 1, \"dates\": {\"2026-12-14\": 60, \"\xc0\xaf\": 5}}"};
}

LocalDateTime override_end(int version) {
    return version == 0 ? make_local_date_time(2026, 12, 14, 13, 0, 0) : make_local_date_time(2026, 12, 15);
}

std::string_view override_mode(int version) {
    return version == 0 ? core::OVERRIDE_MODE_TIMED : core::OVERRIDE_MODE_UNTIL_MIDNIGHT;
}

DataFile override_file() {
    // The monitor's own data folder, as its override store finds it.
    const auto store_path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::ADMIN_OVERRIDE_FILE);
    };
    const auto with_store = [](const std::filesystem::path& root, auto&& use) {
        const test_support::FakeEnvironment environment({{"LOCALAPPDATA", platform::path_to_utf8(root)}});
        const core::DataFolder folder(core::ProgramKind::monitor, environment, root / "bin");
        std::vector<std::string> lines;
        core::AdminOverrideStore store(folder, [&](std::string_view line) { lines.emplace_back(line); });
        return use(store, lines);
    };
    Reader monitor{
        "monitor at start", false, [with_store](const std::filesystem::path& root) {
            return with_store(root, [](core::AdminOverrideStore& store, std::vector<std::string>&) {
                if (!store.load(make_local_date_time(2026, 12, 14, 12, 0, 0))) {
                    return ReadBack{Outcome::nothing, std::nullopt, {}};
                }
                return read_as(version_where([&](int version) {
                    return store.until() == override_end(version) && store.mode() == override_mode(version);
                }));
            });
        }};
    monitor.on_invalid_text = Outcome::nothing;
    return {.name = "override",
            .path = store_path,
            .write =
                [with_store](const std::filesystem::path& root, int version) {
                    return with_store(
                        root, [version](core::AdminOverrideStore& store, std::vector<std::string>& lines) {
                            store.set(override_end(version), override_mode(version));
                            return joined(lines);
                        });
                },
            .write_reported = {},
            .report_prefix = "Failed to save admin override: ",
            .readers = {monitor},
            .max_bytes = core::ADMIN_OVERRIDE_FILE_MAX_BYTES,
            .invalid_text = "{\"version\": 1, \"mode\": \"timed\xff\", \"until\": \"2026-12-14T13:00:00\"}"};
}

}  // namespace reliability::data_file_support
