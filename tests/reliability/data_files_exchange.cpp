// The holiday file, the unlock token and the resume flag, in two versions each, with their writers and
// readers.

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
            core::MonitorHolidayFile file([&](std::string_view line) { lines.emplace_back(line); });
            core::HolidayCalendar calendar;
            if (file.load(platform::path_to_utf8(path(root)), calendar)) {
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

}  // namespace reliability::data_file_support
