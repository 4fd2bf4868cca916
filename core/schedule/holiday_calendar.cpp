/*
 * Holds holiday dates both as texts and as a sorted list of days behind one shared immutable
 * pointer, so copies share the lists and contains is a binary search. The texts-only constructor
 * parses each text strictly and keeps only real dates in the day list, while dates() still returns
 * every text given.
 */
#include "core/schedule/holiday_calendar.h"

#include <algorithm>
#include <optional>

namespace core {
namespace {

// "YYYY-MM-DD" with four, two and two digits, a real date; nothing for any other text.
std::optional<std::chrono::sys_days> date_of_text(std::string_view text) {
    // Positions are fixed, so "2025-1-05" fails here on its length before any digit is read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        // Digits accumulate per part. "2025-02-30" gives 2025, 2 and 30, which date.ok() then
        // refuses.
        parts[part] = parts[part] * 10 + (text[i] - '0');
    }
    const LocalDate date{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                         std::chrono::day(static_cast<unsigned>(parts[2]))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date);
}

}  // namespace

HolidayCalendar::HolidayCalendar() {
    // One empty list, built once, is shared by every default calendar.
    static const auto none = std::make_shared<const Lists>();
    lists_ = none;
}

HolidayCalendar::HolidayCalendar(std::vector<std::string> dates) {
    Lists lists;
    lists.days.reserve(dates.size());
    for (const auto& text : dates) {
        if (const auto day = date_of_text(text)) {
            lists.days.push_back(*day);
        }
    }
    // contains relies on binary_search, which needs ascending days; an already ordered list is
    // left unsorted.
    if (!std::is_sorted(lists.days.begin(), lists.days.end())) {
        std::sort(lists.days.begin(), lists.days.end());
    }
    lists.texts = std::move(dates);
    lists_ = std::make_shared<const Lists>(std::move(lists));
}

HolidayCalendar::HolidayCalendar(std::vector<std::string> texts, std::vector<std::chrono::sys_days> days) {
    if (!std::is_sorted(days.begin(), days.end())) {
        std::sort(days.begin(), days.end());
    }
    lists_ = std::make_shared<const Lists>(Lists{std::move(texts), std::move(days)});
}

bool HolidayCalendar::contains(LocalDate date) const {
    return std::binary_search(lists_->days.begin(), lists_->days.end(), std::chrono::sys_days(date));
}

}  // namespace core
