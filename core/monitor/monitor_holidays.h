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
    explicit MonitorHolidayFile(ConsoleSink console);

    // Empties the calendar, then fills it from the file at `holiday_file` (the setting's UTF-8 text). True
    // when the file existed and was read.
    bool load(const std::string& holiday_file, HolidayCalendar& calendar);
    void reload(const std::string& holiday_file, HolidayCalendar& calendar) override {
        load(holiday_file, calendar);
    }

  private:
    ConsoleSink console_;
    std::string last_bytes_;
    HolidayCalendar last_calendar_;
    bool have_last_ = false;
};

}  // namespace core
