#pragma once

#include <QPointer>
#include <filesystem>
#include <optional>

#include "core/common/severity.h"
#include "core/schedule/holiday_calendar.h"
#include "core/schedule/holiday_status.h"
#include "core/settings/settings_model.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "platform/shell.h"
#include "widgets/holiday_downloader.h"
#include "widgets/prompts.h"

class QWidget;

namespace settings {

class WindowContent;

// The settings program's holiday calendar: loading the file the settings name, choosing another one,
// opening its folder, the download from the Cabinet Office with its offer when no holiday is near, and the
// labels of the window that show the file's state.
class SettingsHolidays {
  public:
    struct Services {
        core::Clock& clock;
        core::Timers& timers;
        core_widgets::Prompts& prompts;
        platform::Shell& shell;
        core_widgets::HolidayDownloader download;
        std::filesystem::path default_file;  // the default holiday file in the data folder
        std::filesystem::path base_folder;   // the program's folder, for a bare file name
    };

    SettingsHolidays(QWidget& window, core::SettingsModel& model, Services services);
    ~SettingsHolidays();
    SettingsHolidays(const SettingsHolidays&) = delete;
    SettingsHolidays& operator=(const SettingsHolidays&) = delete;

    const core::HolidayCalendar& calendar() const { return calendar_; }

    // Reads the file of the holiday file setting; true when it gave at least one date. Unless silent, says
    // how it went and, after a success, looks 100 ms later whether an update is due.
    bool load_holiday_file(bool silent);
    // Offers the download, once per run, when the calendar holds dates but none in the next 90 days.
    void check_update_needed();
    // Downloads the current file into the holiday file setting's path (the default file when it is empty).
    void update_from_cabinet_office(bool ask_confirmation);
    void select_holiday_file();
    void open_holiday_folder();

    // Fills the holiday labels and the file entry of `content`, and again at each refresh.
    void attach_labels(WindowContent* content);
    void refresh_labels();
    // Today's day type as the sidebars show it.
    std::string today_text() const;

  private:
    core::LocalDate today() const { return core::date_of(services_.clock.now()); }
    void show(core::Severity severity, std::string_view title, const std::string& text);

    QWidget& window_;
    core::SettingsModel& model_;
    Services services_;
    core::HolidayCalendar calendar_;
    bool warning_shown_ = false;
    std::optional<core::TimerId> check_timer_;
    QPointer<WindowContent> content_;
};

}  // namespace settings
