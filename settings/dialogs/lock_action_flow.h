#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/settings/settings_model.h"

namespace settings {

// What happens when one of the four lock action choices is clicked: the custom action asks for its
// target, and a cancelled first setting falls back to the last other choice.
class LockActionFlow {
  public:
    // `run_dialog` shows the custom action's dialog and answers whether it was confirmed.
    LockActionFlow(core::SettingsModel& model, std::function<bool()> run_dialog)
        : model_(model), run_dialog_(std::move(run_dialog)) {}

    // The basic tab was built: its current choice, when not the custom action, is the one to fall back to.
    void remember_current_choice();
    // Runs after the clicked choice has been stored in the model, on every click.
    void choice_clicked();
    // "指定動作の設定...": the dialog alone; true when confirmed.
    bool set_up_custom_action() { return run_dialog_(); }

  private:
    core::SettingsModel& model_;
    std::function<bool()> run_dialog_;
    std::optional<std::string> last_non_custom_;
};

}  // namespace settings
