#include "settings/dialogs/password_change.h"

#include <system_error>

#include "core/handoff/password_store.h"
#include "settings/dialogs/password_dialog.h"

namespace settings {

bool PasswordChange::first_launch_flag_exists() const {
    std::error_code ignored;
    return std::filesystem::exists(first_launch_flag_, ignored);
}

void PasswordChange::change() {
    if (!password_hash_.empty() &&
        !prompts_.ask_password(
            &window_, QStringLiteral("設定を変更するにはパスワードを入力してください。"),
            core_widgets::AuthDialogVariant::settings_program, [this] { return password_hash_; },
            [this](const std::string& renewed) {
                core::store_renewed_password_value(registry_, password_hash_, renewed, console_);
            })) {
        return;
    }
    show_dialog(false);
}

void PasswordChange::offer_at_first_launch() {
    if (!first_launch_flag_exists()) {
        return;
    }
    if (!password_hash_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(first_launch_flag_, ignored);
        return;
    }
    show_dialog(true);
}

void PasswordChange::show_dialog(bool initial_setup) {
    show_password_dialog(&window_,
                         {.prompts = prompts_,
                          .registry = registry_,
                          .password_hash = password_hash_,
                          .first_launch_flag = first_launch_flag_,
                          .console = console_,
                          .set_changed = set_changed_},
                         initial_setup);
}

}  // namespace settings
