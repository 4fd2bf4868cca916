#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/common/severity.h"
#include "widgets/auth_dialog.h"

class QWidget;

namespace core_widgets {

// Message boxes, questions, the file chooser and the password prompt, injected so that tests can script the
// answers and read back which box was shown with which words. Every call is modal and returns once the user
// has answered; timers keep firing meanwhile.
class Prompts {
  public:
    enum class Answer { yes, no, cancel };

    virtual ~Prompts() = default;
    virtual void show_info(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual void show_warning(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual void show_error(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual Answer ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) = 0;
    // The file the user chose, or nothing when cancelled. `filter` as Qt's file dialogs take it
    // ("実行ファイル (*.exe);;すべてのファイル (*.*)").
    virtual std::optional<QString> choose_file(QWidget* owner, const QString& title,
                                               const QString& start_folder, const QString& filter) = 0;
    // The authentication dialog: true at once when no password is set, otherwise true after the right
    // password and false when cancelled or closed. `renew` (may be null) is told a renewed form of a stored
    // value in the older form.
    virtual bool ask_password(QWidget* owner, const QString& message, AuthDialogVariant variant,
                              const std::function<std::string()>& current_hash,
                              const StoredValueRenewal& renew) = 0;
};

// The box of a message's severity: information, warning or error.
void show_message(Prompts& prompts, core::Severity severity, QWidget* owner, const QString& title,
                  const QString& text);

// The real dialogs: Qt message boxes, each in its own nested event loop.
class QtPrompts final : public Prompts {
  public:
    explicit QtPrompts(core::Timers& timers) : timers_(timers) {}

    void show_info(QWidget* owner, const QString& title, const QString& text) override;
    void show_warning(QWidget* owner, const QString& title, const QString& text) override;
    void show_error(QWidget* owner, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) override;
    Answer ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) override;
    std::optional<QString> choose_file(QWidget* owner, const QString& title, const QString& start_folder,
                                       const QString& filter) override;
    bool ask_password(QWidget* owner, const QString& message, AuthDialogVariant variant,
                      const std::function<std::string()>& current_hash,
                      const StoredValueRenewal& renew) override;

  private:
    core::Timers& timers_;
};

}  // namespace core_widgets
