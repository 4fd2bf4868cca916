#include "data_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/handoff/handoff.h"
#include "core/monitor/admin_override_store.h"
#include "core/monitor/usage_ledger.h"
#include "core/schedule/holiday_file.h"
#include "core/schedule/holiday_messages.h"
#include "core/schedule/monitor_holidays.h"
#include "core/settings/data_folder.h"
#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "platform/executable_name.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"

namespace reliability {
namespace {

using Outcome = ReadBack::Outcome;
using core::LocalDateTime;
using core::make_local_date_time;

std::filesystem::path data_folder(const std::filesystem::path& root) {
    return root / "Mirevane";
}

std::filesystem::path in_data_folder(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::create_directories(data_folder(root));
    return data_folder(root) / platform::path_from_utf8(name);
}

std::optional<std::string> joined(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::nullopt;
    }
    std::string text;
    for (const auto& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

ReadBack read_as(std::optional<int> version, std::string detail = {}) {
    return {Outcome::read, version, std::move(detail)};
}

// The version among 0 and 1 for which `matches` holds.
template <typename Matches>
std::optional<int> version_where(Matches&& matches) {
    for (int version : {0, 1}) {
        if (matches(version)) {
            return version;
        }
    }
    return std::nullopt;
}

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
                       core::Json rules = core::Json::array();
                       const auto result = core::read_monitor_settings(path(root), settings, rules);
                       ReadBack read = from_settings_status(result);
                       if (read.outcome == Outcome::read) {
                           read.version = version_where([&](int version) {
                               const auto expected = settings_version(version);
                               return settings.countdown_seconds == expected.countdown_seconds &&
                                      settings.holiday_file == expected.holiday_file &&
                                      settings.lock_action == expected.lock_action &&
                                      rules.size() == expected.rules.size();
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
                    core::UsageLedger ledger(
                        path(root), start,
                        {.settings = [&]() -> const core::MonitorSettings& { return settings; },
                         .holidays = [&]() -> const core::HolidayCalendar& { return holidays; },
                         .rule_window_open = [](LocalDateTime) { return false; },
                         .countdown_active = [] { return false; },
                         .desktop_in_use = [] { return true; }},
                        [&](std::string_view line) { lines.emplace_back(line); });
                    ledger.account_until(start + std::chrono::seconds(5));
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
        core::AdminOverrideStore store(
            folder, [&](std::string_view line) { lines.emplace_back(line); }, nullptr);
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

// The holiday file as a download writes it: version 0 has 1000 dates from 2020, version 1 has 400 from 2030.
std::vector<std::string> holiday_dates(int version) {
    using namespace std::chrono;
    const sys_days first = version == 0 ? sys_days(2020y / 1 / 1) : sys_days(2030y / 1 / 1);
    std::vector<std::string> dates;
    for (int i = 0; i < (version == 0 ? 1000 : 400); ++i) {
        const year_month_day date(first + days(i));
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        dates.emplace_back(text);
    }
    return dates;
}

std::string holiday_text(int version) {
    std::string text = "国民の祝日・休日月日,国民の祝日・休日名称\r\n";
    for (const auto& date : holiday_dates(version)) {
        std::string published = date;
        std::replace(published.begin(), published.end(), '-', '/');
        text += published + ",祝日\r\n";
    }
    return text;
}

DataFile holiday_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::DEFAULT_CSV_PATH_FILENAME);
    };
    Reader settings_program{"settings program", true, [path](const std::filesystem::path& root) {
                                const auto read = core::read_settings_holiday_file(path(root));
                                switch (read.status) {
                                    case core::SettingsHolidayRead::Status::missing:
                                        return ReadBack{Outcome::missing, std::nullopt, {}};
                                    case core::SettingsHolidayRead::Status::failed:
                                        return ReadBack{Outcome::unreadable, std::nullopt, read.error};
                                    default:
                                        return read_as(version_where([&](int version) {
                                                           return read.parse.dates == holiday_dates(version);
                                                       }),
                                                       std::to_string(read.parse.dates.size()) + " dates");
                                }
                            }};
    Reader monitor{
        "monitor", true, [path](const std::filesystem::path& root) {
            std::vector<std::string> lines;
            core::MonitorHolidayFile file([&] { return platform::path_to_utf8(path(root)); },
                                          [&](std::string_view line) { lines.emplace_back(line); });
            core::HolidayCalendar calendar;
            if (file.load(calendar)) {
                return read_as(
                    version_where([&](int version) { return calendar.dates() == holiday_dates(version); }),
                    std::to_string(calendar.dates().size()) + " dates");
            }
            if (lines.empty()) {
                return ReadBack{Outcome::missing, std::nullopt, {}};
            }
            return ReadBack{Outcome::unreadable, std::nullopt, lines.front()};
        }};
    // The monitor drops bytes that are no UTF-8 and keeps the rest.
    monitor.on_invalid_text = Outcome::read;
    return {.name = "holidays",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                if (auto written = core::write_holiday_file(path(root), holiday_text(version)); !written) {
                    return core::holiday_save_failed_text(written.error().message);
                }
                return std::nullopt;
            },
            .write_reported = {},
            .report_prefix = "祝日CSVの保存中にエラーが発生しました。\n\n",
            .readers = {settings_program, monitor},
            .max_bytes = core::HOLIDAY_FILE_MAX_BYTES,
            // A lead byte without its second byte at the end: no UTF-8, no code page 932, no Shift_JIS.
            .invalid_text = "2026/1/1,\xe5\x85\x83\xe6\x97\xa5\r\n\x81"};
}

// The unlock token: one token text, made at two moments 200 seconds apart, so that a moment 100 seconds after
// either accepts that version alone.
constexpr std::string_view TOKEN = "Q2hlY2tzLXRoZS11bmxvY2stdG9rZW4taGFuZC1vZmY";
double token_made_at(int version) {
    return 1'800'000'000.25 + 200.0 * version;
}

DataFile token_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::UNLOCK_AUTH_TOKEN_FILE);
    };
    // Accepting deletes the file: a second name for it lets each version be asked for once.
    Reader settings_program{
        "settings program", false, [path](const std::filesystem::path& root) {
            const auto file = path(root);
            const auto second_name = root / "token-second-name";
            std::error_code ignored;
            std::filesystem::remove(second_name, ignored);
            std::filesystem::create_hard_link(file, second_name, ignored);
            const bool first =
                core::consume_unlock_auth_token(file, std::string(TOKEN), token_made_at(0) + 100);
            const bool second =
                core::consume_unlock_auth_token(second_name, std::string(TOKEN), token_made_at(1) + 100);
            std::filesystem::remove(second_name, ignored);
            if (first == second) {
                return ReadBack{Outcome::nothing, std::nullopt, first ? "accepted as both versions" : ""};
            }
            return read_as(first ? 0 : 1);
        }};
    settings_program.on_invalid_text = Outcome::nothing;
    return {.name = "unlock token",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                if (auto written =
                        core::write_unlock_auth_token(path(root), std::string(TOKEN), token_made_at(version));
                    !written) {
                    return written.error().message;
                }
                return std::nullopt;
            },
            // The monitor's administrator menu starts the settings program with a new token.
            .write_reported = [path](const std::filesystem::path& root) -> std::optional<std::string> {
                const auto programs = root / "bin";
                std::filesystem::create_directories(programs);
                std::FILE* program = std::fopen(
                    (programs / platform::path_from_utf8(platform::executable_file_name("Mirevane")))
                        .string()
                        .c_str(),
                    "wb");
                if (program != nullptr) {
                    std::fclose(program);
                }
                test_support::FakeProcessLauncher launcher;
                const auto start = core::start_settings_program(
                    programs, launcher,
                    [&] { return core::create_unlock_auth_token(path(root), token_made_at(1)); }, nullptr);
                if (start.started()) {
                    return std::nullopt;
                }
                return start.message;
            },
            .report_prefix = "Mirevane.exeの起動に失敗しました: ",
            .readers = {settings_program},
            .max_bytes = core::UNLOCK_AUTH_TOKEN_FILE_MAX_BYTES,
            .invalid_text = "{\"token\": \"" + std::string(TOKEN) + "\xff\", \"created_at\": 1800000000.25}"};
}

double resume_requested_at(int version) {
    return 1'800'000'000.5 + 100.25 * version;
}

DataFile resume_flag() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::RESUME_FLAG_FILE);
    };
    // The monitor takes the flag by its existence alone; its content says when it was asked for.
    Reader monitor{"monitor", false, [path](const std::filesystem::path& root) {
                       const auto file = path(root);
                       const auto content = platform::read_file(file, 1024);
                       if (!core::consume_resume_request(file)) {
                           return ReadBack{Outcome::nothing, std::nullopt, {}};
                       }
                       const std::string text = content ? content.value() : "(unreadable)";
                       return read_as(version_where([&](int version) {
                                          return text == core::format_seconds(resume_requested_at(version));
                                      }),
                                      text);
                   }};
    return {.name = "resume flag",
            .path = path,
            .write =
                [path](const std::filesystem::path& root, int version) {
                    std::vector<std::string> lines;
                    core::request_resume(path(root), resume_requested_at(version),
                                         [&](std::string_view line) { lines.emplace_back(line); });
                    return joined(lines);
                },
            .write_reported = {},
            .report_prefix = "Failed to request Ravik resume: ",
            .readers = {monitor},
            .max_bytes = 0,
            .invalid_text = ""};
}

}  // namespace

std::string describe(const ReadBack& read) {
    static const char* const names[] = {"read", "missing", "unreadable", "nothing"};
    std::string text = names[static_cast<int>(read.outcome)];
    if (read.outcome == Outcome::read) {
        text += read.version ? " version " + std::to_string(*read.version) : " neither version";
    }
    if (!read.detail.empty()) {
        text += " (" + read.detail.substr(0, 300) + ")";
    }
    return text;
}

std::vector<DataFile> data_folder_files() {
    return {settings_file(), usage_file(), override_file(), holiday_file(), token_file(), resume_flag()};
}

}  // namespace reliability
