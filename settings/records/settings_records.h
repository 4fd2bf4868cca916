#pragma once

#include <QWidget>
#include <filesystem>
#include <vector>

#include "core/common/console_sink.h"
#include "core/records/event.h"
#include "core/settings/data_folder.h"
#include "core/settings/settings_model.h"
#include "core/time/clock.h"
#include "settings/records/usage_chart_model.h"
#include "settings/settings_holidays.h"
#include "widgets/prompts.h"

namespace settings {

// The settings program's side of the records in the data folder: the days of use the chart shows (the
// usage file with the history beside it, and the allowance as the entries stand), the record of events it
// lists and clears, and the events the program itself adds to it.
class SettingsRecords {
  public:
    struct Context {
        QWidget& window;
        core::Clock& clock;
        core_widgets::Prompts& prompts;
        const core::SettingsModel& model;
        const SettingsHolidays& holidays;
        const core::DataFolder& data_folder;
    };

    explicit SettingsRecords(Context context) : context_(context) {}
    void set_console(core::ConsoleSink console) { console_ = std::move(console); }

    // The chart's days up to today, read from the files now.
    std::vector<ChartDay> usage_days() const;
    // The record of events, oldest first.
    std::vector<core::Event> events() const;
    // Asks first; on yes replaces the record by the one event that says it was cleared. A failure is shown
    // as an error. True when the record was cleared.
    bool clear_events();

    // After a successful save.
    void record_settings_saved();
    // A wrong password typed at the settings program's password gate.
    void record_wrong_password();

  private:
    std::filesystem::path events_file() const;
    void append(const core::Event& event);

    Context context_;
    core::ConsoleSink console_;
};

}  // namespace settings
