#pragma once

#include <functional>
#include <string>

#include "core/common/console_sink.h"
#include "core/monitor/monitor_duties.h"

namespace core {

// The monitor's holiday file: read as UTF-8 with undecodable bytes dropped and a leading byte-order mark
// removed; a file without dates is fine; nothing is reported but a failed read. The tick reloads it every
// 5 seconds: unchanged bytes reuse the dates of the last reading.
class MonitorHolidayFile final : public HolidaySource {
  public:
    // `path` gives the holiday file setting as the last reading of the settings document left it.
    MonitorHolidayFile(std::function<std::string()> path, ConsoleSink console);

    // Empties the calendar, then fills it from the file. True when the file existed and was read.
    bool load(HolidayCalendar& calendar);
    void reload(HolidayCalendar& calendar) override { load(calendar); }

  private:
    std::function<std::string()> path_;
    ConsoleSink console_;
    std::string last_bytes_;
    HolidayCalendar last_calendar_;
    bool have_last_ = false;
};

}  // namespace core
