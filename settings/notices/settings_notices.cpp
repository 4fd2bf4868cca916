#include "settings/notices/settings_notices.h"

#include "platform/files.h"

namespace settings {

SettingsNotices::SettingsNotices(core::SettingsModel& model, core::Clock& clock, core::Timers& timers,
                                 std::filesystem::path file)
    : model_(model), clock_(clock), file_(std::move(file)), presenter_(timers) {}

void SettingsNotices::load() {
    entries_ = {};
    const auto bytes = platform::read_file(file_, core::NOTICES_FILE_MAX_BYTES);
    if (!bytes) {
        return;
    }
    if (const auto settings = core::parse_notice_settings(bytes.value())) {
        entries_ = notice_entries_of(settings.value());
    }
}

void SettingsNotices::edit(NoticeEntries entries) {
    entries_ = std::move(entries);
    model_.mark_changed();
}

std::optional<std::string> SettingsNotices::validation_failure() const {
    if (notice_settings_of(entries_)) {
        return std::nullopt;
    }
    return std::string(NOTICE_LEADS_ERROR);
}

core::Result<> SettingsNotices::write() {
    const std::optional<core::NoticeSettings> settings = notice_settings_of(entries_);
    if (!settings) {
        return core::Failure{NOTICE_LEADS_ERROR};
    }
    std::error_code error;
    if (*settings != core::NoticeSettings{} || std::filesystem::exists(file_, error)) {
        if (auto written = platform::write_file_replacing(file_, core::notice_settings_text(*settings));
            !written) {
            return core::failure_of(written.error());
        }
    }
    entries_ = notice_entries_of(*settings);
    return {};
}

void SettingsNotices::try_out() {
    const int minutes = try_out_lead_minutes(entries_);
    const core::DueNotice notice{.kind = core::NoticeKind::rule_window,
                                 .moment = clock_.now() + std::chrono::minutes(minutes),
                                 .lead_minutes = minutes,
                                 .minutes_left = minutes};
    presenter_.show(core_widgets::notice_lines(notice, model_.values().lock_action.action_type));
}

}  // namespace settings
