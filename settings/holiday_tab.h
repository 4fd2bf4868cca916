#pragma once

#include <functional>
#include <string>

class QGridLayout;
class QWidget;

namespace settings {

// What the holiday tab's buttons do.
struct HolidayTabActions {
    std::function<void()> select_file;
    std::function<void()> open_folder;
    std::function<void()> update_holiday_file;
};

// Fills `grid` (two equal columns, row 0 taken by the notice) with the holiday tab's cards: the file with
// its buttons, what the calendar holds, and how to add holidays of one's own. The result labels
// (holiday_count_label, holiday_year_label, holiday_status_label, today_holiday_label) and the file entry
// (holiday_file_entry) are left for the holiday refresh to fill.
void build_holiday_content(QWidget* parent, QGridLayout* grid, const HolidayTabActions& actions);

}  // namespace settings
