#include "widgets/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace core_widgets {

void QtPrompts::show_info(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::information(owner, title, text);
}

void QtPrompts::show_warning(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::warning(owner, title, text);
}

void QtPrompts::show_error(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::critical(owner, title, text);
}

bool QtPrompts::ask_yes_no(QWidget* owner, const QString& title, const QString& text) {
    return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Prompts::Answer QtPrompts::ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) {
    const auto button =
        QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) {
        return Answer::yes;
    }
    return button == QMessageBox::No ? Answer::no : Answer::cancel;
}

std::optional<QString> QtPrompts::choose_file(QWidget* owner, const QString& title,
                                              const QString& start_folder, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(owner, title, start_folder, filter);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

bool QtPrompts::ask_password(QWidget* owner, const QString& message, AuthDialogVariant variant,
                             const std::function<std::string()>& current_hash) {
    return show_auth_dialog(owner, message, variant, current_hash, timers_);
}

}  // namespace core_widgets
