#pragma once

#include <QString>

#include "widgets/countdown_window.h"

class QPushButton;

namespace monitor {

inline constexpr int LOCK_WINDOW_HEIGHT = 285;

// The monitor's countdown window: why the PC is being restricted, what will happen, the seconds left and
// the way to the administrator menu.
class LockWindow final : public core_widgets::CountdownWindow {
    Q_OBJECT

  public:
    LockWindow(QWidget* owner, const QString& headline, const QString& action_line, int seconds);

    // Puts the keyboard focus on the administrator menu button, even when another program has the focus.
    void force_focus_on_admin_button();

    QWidget* admin_container() const { return admin_container_; }
    QPushButton* admin_button() const { return admin_button_; }

    // Set once the administrator has passed the password check in this window.
    bool admin_menu_unlocked = false;

  signals:
    void admin_menu_requested();

  private:
    QWidget* admin_container_ = nullptr;
    QPushButton* admin_button_ = nullptr;
};

}  // namespace monitor
