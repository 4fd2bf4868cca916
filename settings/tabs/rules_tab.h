#pragma once

#include <QString>
#include <functional>

#include "core/settings/rule_list.h"
#include "core/settings/settings_model.h"

class QGridLayout;
class QWidget;

namespace settings {

// What the rules tab needs from the controller: the selected rule, kept there so that it outlives a
// rebuild of the window, and the warning box owned by the main window.
struct RulesTabHooks {
    std::function<core::RuleSelection()> selected_rule_index;
    std::function<void(core::RuleSelection)> set_selected_rule_index;
    std::function<void(const QString& title, const QString& text)> show_warning;
};

// Fills `grid` (row 0 taken by the notice, which spans both columns) with the rules tab's content: the
// "制限ルール" bar with its buttons, the scrolled rule list and the allowance box, all bound to `model`.
void create_rules_tab_with_scroll(QWidget* parent, QGridLayout* grid, core::SettingsModel& model,
                                  RulesTabHooks hooks);

}  // namespace settings
