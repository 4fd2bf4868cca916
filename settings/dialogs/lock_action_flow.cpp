#include "settings/dialogs/lock_action_flow.h"

#include "core/common/text.h"

namespace settings {

void LockActionFlow::remember_current_choice() {
    const std::string& current = model_.values().lock_action.action_type;
    if (current != "custom") {
        last_non_custom_ = current;
    }
}

void LockActionFlow::choice_clicked() {
    const core::LockAction& action = model_.values().lock_action;
    if (action.action_type == "custom") {
        const bool had_target = !core::trim_white_space(action.custom_target).empty();
        if (!run_dialog_() && !had_target) {
            const std::string fallback = last_non_custom_.value_or("lock");
            model_.edit([&](core::EditableSettings& values) { values.lock_action.action_type = fallback; });
        }
    } else {
        last_non_custom_ = action.action_type;
    }
    // Every click counts as a change, also one that was put back.
    model_.mark_changed();
}

}  // namespace settings
