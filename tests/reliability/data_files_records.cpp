// The record files, in two versions each: the usage history and the record of events (written by both
// programs, read by the settings program) and the monitor's state, with the replacing writes the programs
// use and their lenient readers.

#include "data_file_support.h"

#include "core/records/event_record.h"
#include "core/records/monitor_state.h"
#include "core/records/usage_history.h"
#include "platform/files.h"

namespace reliability::data_file_support {
namespace {

std::optional<std::string> written_text(const std::filesystem::path& file, const std::string& text) {
    if (auto written = platform::write_file_replacing(file, text); !written) {
        return written.error().text;
    }
    return std::nullopt;
}

Reader lenient(std::string name, std::function<ReadBack(const std::filesystem::path&)> read) {
    Reader reader{std::move(name), false, std::move(read)};
    reader.on_invalid_text = Outcome::nothing;
    return reader;
}

core::UsageDays history_version(int version) {
    return version == 0 ? core::UsageDays{{"2026-11-01", 5400}, {"2026-11-02", 3600}}
                        : core::UsageDays{{"2026-10-20", 60}, {"2026-10-21", 120}, {"2026-10-22", 7200}};
}

std::vector<core::Event> events_version(int version) {
    const LocalDateTime at = make_local_date_time(2026, 12, 17, 15, 2, 10);
    if (version == 0) {
        return {core::monitor_started_event(at)};
    }
    return {core::monitor_started_event(at), core::wrong_password_event(at, core::PASSWORD_AT_ADMIN_MENU),
            core::override_granted_event(at, "30分")};
}

core::MonitorState state_version(int version) {
    return version == 0
               ? core::MonitorState{"boot-a", "session-a", make_local_date_time(2026, 12, 17, 15, 0), false}
               : core::MonitorState{"boot-bb", "session-bb", make_local_date_time(2026, 12, 18, 9, 30), true};
}

}  // namespace

DataFile history_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::USAGE_HISTORY_FILE);
    };
    return {.name = "usage history",
            .path = path,
            .write =
                [path](const std::filesystem::path& root, int version) {
                    return written_text(path(root), core::usage_history_text(history_version(version)));
                },
            .write_reported = {},
            .report_prefix = "",
            .readers = {lenient("settings program's chart",
                                [path](const std::filesystem::path& root) {
                                    const core::UsageDays days = core::read_usage_history(path(root));
                                    if (days.empty()) {
                                        return ReadBack{Outcome::nothing, std::nullopt, {}};
                                    }
                                    return read_as(version_where(
                                        [&](int version) { return days == history_version(version); }));
                                })},
            .max_bytes = core::USAGE_HISTORY_MAX_BYTES,
            .invalid_text = "{\"version\": 1, \"days\": {\"2026-11-01\": 5400, \"\xc0\xaf\": 5}}"};
}

DataFile events_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::EVENTS_FILE);
    };
    return {.name = "events",
            .path = path,
            .write =
                [path](const std::filesystem::path& root, int version) {
                    return written_text(path(root), core::events_text(events_version(version)));
                },
            .write_reported = {},
            .report_prefix = "",
            .readers = {lenient("settings program's list",
                                [path](const std::filesystem::path& root) {
                                    const std::vector<core::Event> events = core::read_events(path(root));
                                    if (events.empty()) {
                                        return ReadBack{Outcome::nothing, std::nullopt, {}};
                                    }
                                    return read_as(version_where(
                                        [&](int version) { return events == events_version(version); }));
                                })},
            .max_bytes = core::EVENTS_FILE_MAX_BYTES,
            .invalid_text =
                "{\"version\": 1, \"events\": [{\"at\": \"2026-12-17T15:02:10\", \"kind\": "
                "\"monitor_started\", \"detail\": {\"\xc0\xaf\": \"x\"}}]}"};
}

DataFile state_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::MONITOR_STATE_FILE);
    };
    return {.name = "monitor state",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                if (auto written = core::write_monitor_state(path(root), state_version(version)); !written) {
                    return written.error().text;
                }
                return std::nullopt;
            },
            .write_reported = {},
            .report_prefix = "",
            .readers = {lenient("monitor at start",
                                [path](const std::filesystem::path& root) {
                                    const auto state = core::read_monitor_state(path(root));
                                    if (!state) {
                                        return ReadBack{Outcome::nothing, std::nullopt, {}};
                                    }
                                    return read_as(version_where(
                                        [&](int version) { return *state == state_version(version); }));
                                })},
            .max_bytes = core::MONITOR_STATE_MAX_BYTES,
            .invalid_text =
                "{\"version\": 1, \"boot\": \"b\xff\", \"session\": \"s\", \"alive_at\": "
                "\"2026-12-17T15:02:10\", \"clean_stop\": false}"};
}

}  // namespace reliability::data_file_support
