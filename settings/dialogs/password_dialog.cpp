#include "settings/dialogs/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

#include "core/handoff/password_store.h"
#include "settings/settings_look.h"
#include "widgets/look.h"

namespace settings {
namespace {

constexpr int DIALOG_WIDTH = 400;
constexpr int DIALOG_HEIGHT = 200;
constexpr int LABEL_CHARACTERS = 15;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A row with 20 pixels of margin left and right: a label 15 characters wide, then a masked entry.
QHBoxLayout* password_row(QWidget* parent, const QString& caption, const char* name, QLineEdit*& entry) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 2, 20, 2);
    QLabel* label = core_widgets::make_label(caption, parent);
    // At least that wide: a Japanese caption can need more widths of "0" than that.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('0')) * LABEL_CHARACTERS);
    row->addWidget(label);
    entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setEchoMode(QLineEdit::Password);
    entry->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    row->addWidget(entry, 1);
    return row;
}

}  // namespace

PasswordDialog::PasswordDialog(QWidget* owner, PasswordDialogContext context, bool initial_setup)
    : QDialog(owner),
      context_(std::move(context)),
      initial_setup_(initial_setup),
      hash_at_opening_(context_.password_hash) {
    setObjectName("password_dialog");
    setWindowTitle(QStringLiteral("パスワード変更・解除"));
    resize(DIALOG_WIDTH, DIALOG_HEIGHT);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* message = new QLabel(
        QStringLiteral(
            "新しいパスワードを入力してください。\n空欄のまま保存するとパスワード保護が解除されます。"),
        this);
    message->setFont(core_widgets::ui_font(10));
    message->setAlignment(Qt::AlignCenter);
    column->addSpacing(10);
    column->addWidget(message);
    column->addSpacing(10);
    column->addLayout(password_row(this, QStringLiteral("新しいパスワード:"), "new_password", new_entry_));
    column->addLayout(
        password_row(this, QStringLiteral("確認用パスワード:"), "confirm_password", confirm_entry_));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 10);
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(
        action_button(QStringLiteral("設定・変更を適用"), "password_apply", this, [this] { apply(); }));
    buttons->addWidget(
        action_button(QStringLiteral("キャンセル"), "password_cancel", this, [this] { cancel(); }));
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    // Enter in an entry presses nothing; Enter on a focused button presses that one.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    new_entry_->setFocus(Qt::OtherFocusReason);
}

void PasswordDialog::apply() {
    // Taken exactly as typed: blanks are part of a password.
    const std::string typed = new_entry_->text().toStdString();
    if (typed != confirm_entry_->text().toStdString()) {
        context_.prompts.show_error(this, QStringLiteral("エラー"),
                                    QStringLiteral("新しいパスワードと確認用パスワードが一致しません。"));
        return;
    }
    if (!typed.empty()) {
        set_password(typed);
        return;
    }
    if (!hash_at_opening_.empty()) {
        if (context_.prompts.ask_yes_no(this, QStringLiteral("パスワード解除"),
                                        QStringLiteral("現在のパスワード設定を解除しますか？"))) {
            remove_password();
            return;
        }
        accept();
        return;
    }
    if (initial_setup_) {
        delete_first_launch_flag();
    }
    context_.prompts.show_info(this, QStringLiteral("情報"),
                               QStringLiteral("パスワードは変更されていません。"));
    accept();
}

void PasswordDialog::set_password(const std::string& password) {
    const core::Result<std::string> value = core::make_password_value(password);
    if (!value) {
        // Without a stored value nothing has changed: the dialog stays open.
        context_.prompts.show_error(this, QStringLiteral("エラー"),
                                    text("パスワードの設定に失敗しました: " + value.error().message));
        return;
    }
    context_.password_hash = value.value();
    if (const auto saved =
            core::_save_password_hash_to_registry(context_.registry, value.value(), context_.console);
        !saved) {
        context_.prompts.show_error(parentWidget(), QStringLiteral("エラー"), text(saved.error().message));
    }
    if (initial_setup_) {
        delete_first_launch_flag();
    }
    context_.prompts.show_info(this, QStringLiteral("成功"), QStringLiteral("パスワードが設定されました。"));
    context_.set_changed();
    accept();
}

void PasswordDialog::remove_password() {
    context_.password_hash.clear();
    if (const auto saved = core::_save_password_hash_to_registry(context_.registry, "", context_.console);
        !saved) {
        context_.prompts.show_error(parentWidget(), QStringLiteral("エラー"), text(saved.error().message));
    }
    context_.prompts.show_info(this, QStringLiteral("成功"), QStringLiteral("パスワードが解除されました。"));
    context_.set_changed();
    accept();
}

void PasswordDialog::cancel() {
    if (initial_setup_) {
        delete_first_launch_flag();
    }
    reject();
}

void PasswordDialog::delete_first_launch_flag() {
    std::error_code ignored;
    std::filesystem::remove(context_.first_launch_flag, ignored);
}

void show_password_dialog(QWidget* owner, const PasswordDialogContext& context, bool initial_setup) {
    QPointer<PasswordDialog> dialog = new PasswordDialog(owner, context, initial_setup);
    dialog->exec();
    // The dialog may have gone with its owner while it waited.
    delete dialog.data();
}

}  // namespace settings
