#include "settings/dialogs/custom_action_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/actions/action_runner.h"
#include "core/common/text.h"
#include "settings/settings_look.h"
#include "widgets/look.h"

namespace settings {
namespace {

constexpr int DIALOG_WIDTH = 660;
constexpr int DIALOG_HEIGHT = 260;
constexpr int LABEL_CHARACTERS = 18;
constexpr int EXAMPLE_INDENT = 128;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A row filling the width: a label 18 characters wide, then the entry taking what is left.
QHBoxLayout* entry_row(QWidget* parent, const QString& caption, QLineEdit* entry) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 4);
    QLabel* label = core_widgets::make_label(caption, parent);
    // At least that wide: a Japanese caption can need more widths of "0" than that.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('0')) * LABEL_CHARACTERS);
    row->addWidget(label);
    row->addWidget(entry, 1);
    return row;
}

}  // namespace

CustomActionDialog::CustomActionDialog(QWidget* owner, core::SettingsModel& model,
                                       core_widgets::Prompts& prompts)
    : QDialog(owner), model_(model), prompts_(prompts) {
    setWindowTitle(QStringLiteral("指定動作の設定"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    QLabel* explanation = core_widgets::make_label(
        QStringLiteral(
            "制限時に、Windowsの「ファイル名を指定して実行」に近い方法でファイルやコマンドを起動します。\n"
            "現在ログイン中のユーザー権限で実行されます。"),
        this);
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(620);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(explanation);
    column->addSpacing(12);

    const core::LockAction& action = model_.values().lock_action;
    target_entry_ = new QLineEdit(QString::fromStdString(action.custom_target), this);
    target_entry_->setObjectName("custom_target");
    QHBoxLayout* target_row = entry_row(this, QStringLiteral("ファイル／コマンド"), target_entry_);
    target_row->addSpacing(8);
    target_row->addWidget(action_button(QStringLiteral("参照"), "custom_browse", this, [this] { browse(); }));
    column->addLayout(target_row);

    arguments_entry_ = new QLineEdit(QString::fromStdString(action.custom_arguments), this);
    arguments_entry_->setObjectName("custom_arguments");
    column->addLayout(entry_row(this, QStringLiteral("引数（任意）"), arguments_entry_));

    auto* example_row = new QHBoxLayout;
    example_row->setContentsMargins(EXAMPLE_INDENT, 2, 0, 10);
    example_row->addWidget(small_label(
        QStringLiteral("例：notepad.exe\u3000／\u3000引数：C:\\Users\\user\\Documents\\memo.txt"), this));
    column->addLayout(example_row);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(
        action_button(QStringLiteral("キャンセル"), "custom_cancel", this, [this] { reject(); }));
    buttons->addWidget(action_button(QStringLiteral("設定"), "custom_confirm", this, [this] { confirm(); }));
    column->addLayout(buttons);
    column->addStretch(1);

    // Enter in an entry presses nothing; Enter on a focused button presses that one.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    target_entry_->setFocus(Qt::OtherFocusReason);

    // 660 × 260 where the texts fit in it; where the fonts at hand wrap the explanation into more lines, as
    // tall as every line needs.
    setFixedSize(DIALOG_WIDTH, std::max(DIALOG_HEIGHT, column->totalHeightForWidth(DIALOG_WIDTH)));
}

void CustomActionDialog::browse() {
    const QString typed =
        QString::fromStdString(std::string(core::bare_custom_target(utf8(target_entry_->text()))));
    QString start_folder;
    if (!typed.isEmpty()) {
        const QString folder = QFileInfo(QDir::fromNativeSeparators(typed)).path();
        if (!folder.isEmpty() && folder != QStringLiteral(".") && QFileInfo(folder).isDir()) {
            start_folder = QDir::toNativeSeparators(folder);
        }
    }
    const std::optional<QString> chosen = prompts_.choose_file(
        this, QStringLiteral("実行するファイルを選択"), start_folder,
        QStringLiteral("実行ファイル (*.exe *.com *.bat *.cmd);;すべてのファイル (*.*)"));
    if (chosen) {
        target_entry_->setText(QDir::toNativeSeparators(*chosen));
    }
}

void CustomActionDialog::confirm() {
    const std::string target(core::bare_custom_target(utf8(target_entry_->text())));
    if (target.empty()) {
        prompts_.show_error(this, QStringLiteral("入力エラー"),
                            QStringLiteral("実行するファイルまたはコマンドを入力してください。"));
        return;
    }
    const std::string arguments(core::trim_white_space(utf8(arguments_entry_->text())));
    model_.edit([&](core::EditableSettings& values) {
        values.lock_action.custom_target = target;
        values.lock_action.custom_arguments = arguments;
        values.lock_action.action_type = "custom";
    });
    confirmed_ = true;
    accept();
}

bool show_custom_action_dialog(QWidget* owner, core::SettingsModel& model, core_widgets::Prompts& prompts) {
    QPointer<CustomActionDialog> dialog = new CustomActionDialog(owner, model, prompts);
    dialog->exec();
    // The dialog may have gone with its owner while it waited.
    if (!dialog) {
        return false;
    }
    const bool confirmed = dialog->confirmed();
    delete dialog.data();
    return confirmed;
}

}  // namespace settings
