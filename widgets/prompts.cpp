#include "widgets/prompts.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace core_widgets {

void show_message(Prompts& prompts, core::Severity severity, QWidget* owner, const QString& title,
                  const QString& text) {
    switch (severity) {
        case core::Severity::info:
            prompts.show_info(owner, title, text);
            return;
        case core::Severity::warning:
            prompts.show_warning(owner, title, text);
            return;
        case core::Severity::error:
            break;
    }
    prompts.show_error(owner, title, text);
}

void QtPrompts::show_info(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::information(owner, title, text);
}

void QtPrompts::show_warning(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::warning(owner, title, text);
}

void QtPrompts::show_error(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::critical(owner, title, text);
}

namespace {

// A question with the words its text refers to on its buttons: 「はい」「いいえ」「キャンセル」, without the
// keyboard hints that Qt's own translation adds (「はい(Y)」).
QMessageBox::StandardButton ask(QWidget* owner, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, title, text, buttons, owner);
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "はい"}, {QMessageBox::No, "いいえ"}, {QMessageBox::Cancel, "キャンセル"}};
    for (const auto& [button, label] : texts) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(label));
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool QtPrompts::ask_yes_no(QWidget* owner, const QString& title, const QString& text) {
    return ask(owner, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Prompts::Answer QtPrompts::ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) {
    const auto button = ask(owner, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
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
                             const std::function<std::string()>& current_hash,
                             const StoredValueRenewal& renew) {
    return show_auth_dialog(owner, message, variant, current_hash, timers_, renew);
}

}  // namespace core_widgets
