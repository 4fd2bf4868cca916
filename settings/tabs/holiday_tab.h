#pragma once

#include <functional>
#include <string>

#include "settings/tabs/holiday_views.h"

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
// its buttons, what the calendar holds, and how to add holidays of one's own. The result labels and the
// file entry are left in `views` for the holiday refresh to fill.
void build_holiday_content(QWidget* parent, QGridLayout* grid, const HolidayTabActions& actions,
                           HolidayViews& views);

}  // namespace settings
