#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "core/common/console_sink.h"
#include "platform/user_registry.h"
#include "widgets/prompts.h"

class QLineEdit;

namespace settings {

// What the password dialog changes: the program's in-memory hash, the stored value, the first-launch flag
// and the unsaved-changes mark.
struct PasswordDialogContext {
    core_widgets::Prompts& prompts;
    platform::UserRegistry& registry;
    std::string& password_hash;
    std::filesystem::path first_launch_flag;
    core::ConsoleSink console;
    std::function<void()> set_changed;
};

// The modal dialog that sets, changes or removes the administrator password. A change is stored at once;
// it is not part of saving the settings. In the first-launch mode the flag goes once the offer has been
// answered ("キャンセル" included); the close box leaves it, so the offer comes again at the next start.
class PasswordDialog final : public QDialog {
    Q_OBJECT

  public:
    PasswordDialog(QWidget* owner, PasswordDialogContext context, bool initial_setup);

    // "設定・変更を適用".
    void apply();
    // "キャンセル".
    void cancel();

  private:
    void delete_first_launch_flag();
    void set_password(const std::string& password);
    void remove_password();

    PasswordDialogContext context_;
    bool initial_setup_;
    std::string hash_at_opening_;
    QLineEdit* new_entry_ = nullptr;
    QLineEdit* confirm_entry_ = nullptr;
};

// Shows the dialog over `owner` until it is closed.
void show_password_dialog(QWidget* owner, const PasswordDialogContext& context, bool initial_setup);

}  // namespace settings
