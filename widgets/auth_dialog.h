#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/time/timers.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core_widgets {

inline const QString DEFAULT_AUTH_MESSAGE =
    QStringLiteral("設定を変更するにはパスワードを入力してください。");
inline constexpr int AUTH_DIALOG_WIDTH = 340;
inline constexpr int AUTH_DIALOG_HEIGHT = 180;

// The two programs' copies of the dialog differ in a few details.
enum class AuthDialogVariant {
    // Enter anywhere authenticates; the hash is read at each attempt; 10 pixels beside each button.
    settings_program,
    // Only Enter in the entry authenticates (Enter on a focused button presses it); the hash is the one of
    // the moment the dialog opened; 5 pixels beside each button.
    monitor,
};

// Told the stored value renewed in the current form (core::renewed_password_value) after the right password
// was typed against a value in the older form; the program that writes the value stores it. Null where the
// program only reads the value.
using StoredValueRenewal = std::function<void(const std::string& renewed_value)>;

// Where the dialog goes: centred over a shown parent (its client area in screen coordinates), otherwise
// on the screen; halves by floor division; never a negative coordinate.
QPoint auth_dialog_position(bool parent_shown, const QRect& parent_on_screen, const QSize& screen);

// The modal password prompt. Its answer is true only after the right password was typed.
// Told of every wrong password entered in an authentication dialog of this program, with the dialog's
// variant; none by default. Each program sets it once, to keep a record of such attempts.
void set_wrong_password_listener(std::function<void(AuthDialogVariant)> listener);

class AuthDialog final : public QDialog {
    Q_OBJECT

  public:
    AuthDialog(QWidget* parent, const QString& message, AuthDialogVariant variant,
               std::function<std::string()> current_hash, core::Timers& timers,
               StoredValueRenewal renew = {});
    ~AuthDialog() override;

    bool authenticated() const { return authenticated_; }
    void authenticate();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void force_focus();

    AuthDialogVariant variant_;
    std::function<std::string()> current_hash_;
    std::string hash_at_opening_;
    StoredValueRenewal renew_;
    bool authenticated_ = false;
    bool shown_once_ = false;
    core::Timers& timers_;
    std::optional<core::TimerId> refocus_timer_;
    std::optional<core::TimerId> topmost_timer_;
    QLineEdit* entry_ = nullptr;
    QLabel* error_label_ = nullptr;
};

// Asks for the administrator password. True at once, without a window, when no password is set (the hash
// is empty); otherwise true after the right password, false when cancelled or closed. `current_hash`
// gives the program's in-memory stored value; `renew` is told a renewed form of an older value.
bool show_auth_dialog(QWidget* parent, const QString& message, AuthDialogVariant variant,
                      const std::function<std::string()>& current_hash, core::Timers& timers,
                      const StoredValueRenewal& renew = {});

}  // namespace core_widgets
