#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/time/clock.h"
#include "core/time/timers.h"
#include "monitor/countdown/admin_menu_panel.h"
#include "widgets/prompts.h"

class QWidget;

namespace monitor {

class LockWindow;

// How long the rule check holds back after the settings program was opened from the menu.
inline constexpr std::chrono::minutes UNLOCK_SETTINGS_GRACE{5};

// The administrator menu behind the countdown window's "管理者メニュー": the password once per window, then
// the four extensions, the release until midnight and the settings program. Each action ends the countdown.
class AdminMenu {
  public:
    struct Hooks {
        std::function<LockWindow*()> window;  // the open countdown window, or null
        // Reads the password value from the registry again and keeps it as the monitor's.
        std::function<std::string()> reload_password_hash;
        // Sets the administrator override until `end`; `mode` "timed" or "until_midnight".
        std::function<void(core::LocalDateTime end, std::string_view mode)> set_override;
        // Ends the countdown without its action: the pending step cancelled, the window gone.
        std::function<void()> dismiss_countdown;
        // After an override: no snooze, the tick origin moved to now, the rule check running again.
        std::function<void()> resume_under_override;
        // Starts the settings program with a fresh token; says why itself and gives false when it cannot.
        std::function<bool()> start_settings_program;
        // The rule check running again, behind a snooze until `until` when given.
        std::function<void(std::optional<core::LocalDateTime> until)> resume_checks;
    };

    AdminMenu(QWidget& root, core::Clock& clock, core::Timers& timers, core_widgets::Prompts& prompts,
              Hooks hooks);
    ~AdminMenu();

    // True when the menu may be used: the window's password was given, or no password is set.
    bool ensure_unlocked();
    // The command of "管理者メニュー".
    void show_menu();
    void extend(int minutes, const QString& label);
    void release_until_midnight();
    void open_settings();

  private:
    QWidget& root_;
    core::Clock& clock_;
    core::Timers& timers_;
    core_widgets::Prompts& prompts_;
    Hooks hooks_;
    std::optional<core::TimerId> focus_timer_;
};

}  // namespace monitor
