#pragma once

#include <QDialog>

#include "core/settings/settings_model.h"
#include "widgets/prompts.h"

class QLineEdit;

namespace settings {

// The modal dialog in which the custom action's program, document or command and its arguments are
// entered. It works on copies of the two texts and writes them to the model only on "設定".
class CustomActionDialog final : public QDialog {
    Q_OBJECT

  public:
    CustomActionDialog(QWidget* owner, core::SettingsModel& model, core_widgets::Prompts& prompts);

    bool confirmed() const { return confirmed_; }

    // "参照": a file chooser that starts in the typed target's folder when there is one.
    void browse();
    // "設定": refuses an empty target, else stores both texts, chooses the custom action and closes.
    void confirm();

  private:
    core::SettingsModel& model_;
    core_widgets::Prompts& prompts_;
    QLineEdit* target_entry_ = nullptr;
    QLineEdit* arguments_entry_ = nullptr;
    bool confirmed_ = false;
};

// Shows the dialog over `owner` until it is closed; true when the user confirmed with "設定".
bool show_custom_action_dialog(QWidget* owner, core::SettingsModel& model, core_widgets::Prompts& prompts);

}  // namespace settings
