#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/schedule/holiday_calendar.h"
#include "core/schedule/holiday_file.h"
#include "core/time/clock.h"
#include "core/time/timers.h"
#include "widgets/holiday_downloader.h"
#include "widgets/prompts.h"

class QWidget;

namespace monitor {

using core_widgets::HolidayDownloader;

// The monitor's offer, once per run shortly after start-up, to download the holiday file when the
// calendar holds no holiday in the next 90 days, and the download itself.
class MonitorHolidayUpdate {
  public:
    struct Hooks {
        std::function<const core::HolidayCalendar&()> calendar;
        std::function<std::filesystem::path()> target;  // the holiday file the monitor reads
        std::function<void()> reload;                   // reads that file again into the calendar
        std::function<void()> pause_checks;             // no tick may run while the download blocks
        std::function<void()> resume_checks;
    };

    MonitorHolidayUpdate(QWidget& owner, core::Clock& clock, core::Timers& timers,
                         core_widgets::Prompts& prompts, HolidayDownloader download, Hooks hooks);
    ~MonitorHolidayUpdate();

    // Runs the start-up check once, 300 ms from now.
    void schedule_startup_check();
    // Asks (at most once per run) when the calendar holds dates but none in the next 90 days.
    void check_on_startup();
    // Downloads and replaces the holiday file; true when it was replaced.
    bool update_from_cabinet_office();

  private:
    QWidget& owner_;
    core::Clock& clock_;
    core::Timers& timers_;
    core_widgets::Prompts& prompts_;
    HolidayDownloader download_;
    Hooks hooks_;
    std::optional<core::TimerId> startup_timer_;
    bool warning_shown_ = false;
};

}  // namespace monitor
