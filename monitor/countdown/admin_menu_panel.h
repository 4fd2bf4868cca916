#pragma once

#include <QString>
#include <functional>

class QPushButton;

namespace monitor {

class LockWindow;

// The height of the countdown window while the administrator menu is shown.
inline constexpr int LOCK_WINDOW_MENU_HEIGHT = 365;

// What the menu's buttons do.
struct AdminMenuActions {
    std::function<void(int minutes, const QString& label)> extend;
    std::function<void()> release_until_midnight;
    std::function<void()> open_settings;
};

// One extension button of the menu.
struct Extension {
    const char* caption;
    int minutes;
    const char* label;  // as the confirmation message names the length
};
inline constexpr Extension EXTENSIONS[] = {
    {"10分", 10, "10分間"}, {"30分", 30, "30分間"}, {"1時間", 60, "1時間"}, {"6時間", 360, "6時間"}};

// Replaces the window's "管理者メニュー" button with the menu (title, the four extensions, the release until
// midnight and "設定を開く"), makes the window 365 pixels high and centres it again. Returns "設定を開く",
// which takes the keyboard focus once the window is idle.
QPushButton* show_admin_menu_panel(LockWindow& window, const AdminMenuActions& actions);

}  // namespace monitor
