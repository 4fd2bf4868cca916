#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/time/local_time.h"

namespace core {

// The national holidays as "%Y-%m-%d" texts, in file order, duplicates kept, and as dates for the lookup
// every tick makes. Copies share the lists, so a calendar handed on every tick costs no copy of the dates.
class HolidayCalendar {
  public:
    HolidayCalendar();
    explicit HolidayCalendar(std::vector<std::string> dates);
    // From texts already known to be dates, with those dates (in any order), so that none is read twice.
    HolidayCalendar(std::vector<std::string> texts, std::vector<std::chrono::sys_days> days);

    const std::vector<std::string>& dates() const { return lists_->texts; }
    bool empty() const { return lists_->texts.empty(); }
    // Whether a text of the calendar names this date exactly ("%Y-%m-%d").
    bool contains(LocalDate date) const;

  private:
    struct Lists {
        std::vector<std::string> texts;
        std::vector<std::chrono::sys_days> days;  // sorted; from the texts that are dates
    };
    std::shared_ptr<const Lists> lists_;
};

}  // namespace core
