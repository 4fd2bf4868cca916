#include "settings/records/settings_records.h"

#include "core/monitor/usage_ledger.h"
#include "core/records/event_record.h"
#include "core/records/usage_history.h"

namespace settings {

std::vector<ChartDay> SettingsRecords::usage_days() const {
    const core::DataFolder& folder = context_.data_folder;
    const core::UsageDays usage =
        merged_usage_days(core::read_usage_dates(folder.get_config_path(core::USAGE_FILE)),
                          core::read_usage_history(folder.get_config_path(core::USAGE_HISTORY_FILE)));
    const core::EditableSettings& values = context_.model.values();
    return chart_days(usage, core::date_of(context_.clock.now()),
                      {.enabled = values.available_time_enabled, .minutes_by_day = values.minutes_by_day},
                      context_.holidays.calendar());
}

std::vector<core::Event> SettingsRecords::events() const {
    return core::read_events(events_file());
}

bool SettingsRecords::clear_events() {
    if (!context_.prompts.ask_yes_no(&context_.window, QStringLiteral("出来事の記録"),
                                     QStringLiteral("出来事の記録をすべて消去しますか？"))) {
        return false;
    }
    const platform::Status cleared = core::clear_events(events_file(), context_.clock.now());
    if (!cleared) {
        context_.prompts.show_error(
            &context_.window, QStringLiteral("エラー"),
            QString::fromStdString("出来事の記録の消去に失敗しました: " + cleared.error().text));
        return false;
    }
    return true;
}

void SettingsRecords::record_settings_saved() {
    append(core::settings_saved_event(context_.clock.now()));
}

void SettingsRecords::record_wrong_password() {
    append(core::wrong_password_event(context_.clock.now(), core::PASSWORD_AT_SETTINGS_PROGRAM));
}

std::filesystem::path SettingsRecords::events_file() const {
    return context_.data_folder.get_config_path(core::EVENTS_FILE);
}

void SettingsRecords::append(const core::Event& event) {
    const platform::Status appended = core::append_event(events_file(), event, context_.clock.now());
    if (!appended && console_) {
        console_("Failed to save event record: " + appended.error().text);
    }
}

}  // namespace settings
