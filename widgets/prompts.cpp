#include "widgets/prompts.h"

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
    const auto button = QMessageBox::question(owner, title, text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) {
        return Answer::yes;
    }
    return button == QMessageBox::No ? Answer::no : Answer::cancel;
}

}  // namespace core_widgets
