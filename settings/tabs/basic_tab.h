#pragma once

#include <QWidget>
#include <functional>

#include "core/settings/settings_model.h"
#include "settings/tabs/holiday_views.h"

class QGridLayout;
class QLineEdit;
class QWidget;

namespace settings {

// What the basic tab's buttons do.
struct BasicTabActions {
    std::function<void()> change_password;
    // Runs after a clicked lock action choice has been stored in the model (also the one already chosen).
    std::function<void()> lock_action_selected;
    std::function<void()> set_up_custom_action;
    std::function<void()> start_test_countdown;
    std::function<void()> update_holiday_file;
};

// Fills `grid` (two equal columns, row 0 taken by the notice) with the basic tab's four cards, bound to
// `model`: every accepted change is written to the model, which marks it changed. The holiday status lines
// are left in `views` for the holiday refresh to fill.
void build_basic_content(QWidget* parent, QGridLayout* grid, core::SettingsModel& model,
                         const BasicTabActions& actions, HolidayViews& views);

}  // namespace settings
