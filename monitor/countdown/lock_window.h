#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace monitor {

inline const QString LOCK_WINDOW_TITLE = QStringLiteral("制限時間到達");
inline constexpr int LOCK_WINDOW_WIDTH = 500;
inline constexpr int LOCK_WINDOW_HEIGHT = 285;

// Top-left corner that centres a window of `window` size on a screen of `screen` size, each half taken
// with the fraction dropped.
QPoint centred_on_screen(QSize screen, QSize window);

// The always-on-top countdown window: why the PC is being restricted, what will happen, and the seconds
// left. It cannot be closed by the user; it is not modal and takes no input grab.
class LockWindow final : public QWidget {
    Q_OBJECT

  public:
    LockWindow(QWidget* owner, const QString& headline, const QString& action_line, int seconds);

    void show_number(const QString& text);
    // Gives the window the size 500 × height and centres it on the screen again.
    void resize_lock_window(int height);
    // Closes and deletes the window; the only way it closes.
    void close_window();
    // Puts the keyboard focus on the administrator menu button, even when another program has the focus.
    void force_focus_on_admin_button();

    QLabel* countdown_label() const { return countdown_label_; }
    QWidget* admin_container() const { return admin_container_; }
    QPushButton* admin_button() const { return admin_button_; }

    // Set once the administrator has passed the password check in this window.
    bool admin_menu_unlocked = false;

  signals:
    void admin_menu_requested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* countdown_label_ = nullptr;
    QWidget* admin_container_ = nullptr;
    QPushButton* admin_button_ = nullptr;
    bool closing_ = false;
};

}  // namespace monitor
