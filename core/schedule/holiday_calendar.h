#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The national holidays as "%Y-%m-%d" texts, in file order, duplicates kept. Copies share the list, so a
// calendar handed on every tick costs no copy of the dates.
class HolidayCalendar {
  public:
    HolidayCalendar() : dates_(empty_list()) {}
    explicit HolidayCalendar(std::vector<std::string> dates)
        : dates_(std::make_shared<const std::vector<std::string>>(std::move(dates))) {}

    const std::vector<std::string>& dates() const { return *dates_; }
    bool empty() const { return dates_->empty(); }
    bool contains(std::string_view date) const {
        return std::find(dates_->begin(), dates_->end(), date) != dates_->end();
    }

  private:
    static std::shared_ptr<const std::vector<std::string>> empty_list() {
        static const auto list = std::make_shared<const std::vector<std::string>>();
        return list;
    }

    std::shared_ptr<const std::vector<std::string>> dates_;
};

}  // namespace core
