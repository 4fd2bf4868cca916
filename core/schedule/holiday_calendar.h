#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The national holidays as "%Y-%m-%d" texts, in file order, duplicates kept.
class HolidayCalendar {
  public:
    HolidayCalendar() = default;
    explicit HolidayCalendar(std::vector<std::string> dates) : dates_(std::move(dates)) {}

    const std::vector<std::string>& dates() const { return dates_; }
    bool empty() const { return dates_.empty(); }
    bool contains(std::string_view date) const {
        return std::find(dates_.begin(), dates_.end(), date) != dates_.end();
    }

  private:
    std::vector<std::string> dates_;
};

}  // namespace core
