#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/common/console_sink.h"
#include "platform/user_registry.h"
#include "widgets/prompts.h"

namespace settings {

// The two ways into the password dialog: the basic tab's "設定・変更" (behind the current password) and
// the offer after installation, while the first-launch flag exists and no password is set.
class PasswordChange {
  public:
    PasswordChange(QWidget& window, core_widgets::Prompts& prompts, platform::UserRegistry& registry,
                   std::string& password_hash, std::filesystem::path first_launch_flag,
                   std::function<void()> set_changed)
        : window_(window),
          prompts_(prompts),
          registry_(registry),
          password_hash_(password_hash),
          first_launch_flag_(std::move(first_launch_flag)),
          set_changed_(std::move(set_changed)) {}

    void set_console(core::ConsoleSink console) { console_ = std::move(console); }

    // Whether the offer is to be made after the window has been built.
    bool first_launch_flag_exists() const;
    // "設定・変更": asks for the current password first, when one is set.
    void change();
    // The offer: nothing when the flag has gone; the flag deleted silently when a password is set.
    void offer_at_first_launch();

  private:
    void show_dialog(bool initial_setup);

    QWidget& window_;
    core_widgets::Prompts& prompts_;
    platform::UserRegistry& registry_;
    std::string& password_hash_;
    std::filesystem::path first_launch_flag_;
    std::function<void()> set_changed_;
    core::ConsoleSink console_;
};

}  // namespace settings
