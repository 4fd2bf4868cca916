// The notices file, in two versions, with the settings program's writer and the monitor's reader.

#include "data_file_support.h"

#include "core/settings/notice_settings.h"
#include "platform/files.h"

namespace reliability::data_file_support {

// The versions differ in the switch, in every lead time and in their number.
core::NoticeSettings notices_version(int version) {
    return version == 0 ? core::NoticeSettings{.enabled = true, .lead_minutes = {10, 1}}
                        : core::NoticeSettings{.enabled = false, .lead_minutes = {45, 20, 3}};
}

DataFile notices_file() {
    const auto path = [](const std::filesystem::path& root) {
        return in_data_folder(root, core::NOTICES_FILE);
    };
    // The monitor's tick: off for a missing, unreadable or malformed file alike.
    Reader monitor{
        "monitor's tick", false, [path](const std::filesystem::path& root) {
            core::NoticeSettingsLoader loader({});
            const core::NoticeSettings& settings = loader.load(path(root));
            if (settings == core::NoticeSettings{}) {
                return ReadBack{Outcome::nothing, std::nullopt, {}};
            }
            return read_as(version_where([&](int version) { return settings == notices_version(version); }));
        }};
    monitor.on_invalid_text = Outcome::nothing;
    return {
        .name = "notices",
        .path = path,
        // As the settings program's save writes it.
        .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
            if (auto written = platform::write_file_replacing(
                    path(root), core::notice_settings_text(notices_version(version)));
                !written) {
                return written.error().text;
            }
            return std::nullopt;
        },
        .write_reported = {},
        .report_prefix = "",
        .readers = {monitor},
        .max_bytes = core::NOTICES_FILE_MAX_BYTES,
        .invalid_text = "{\"version\": 1, \"enabled\": true, \"lead_minutes\": [10, 1], \"\xc0\xaf\": 1}"};
}

}  // namespace reliability::data_file_support
