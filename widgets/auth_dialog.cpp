#include "widgets/auth_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "core/handoff/password_store.h"
#include "platform/foreground.h"
#include "widgets/look.h"

namespace core_widgets {
namespace {

std::function<void(AuthDialogVariant)>& wrong_password_listener() {
    static std::function<void(AuthDialogVariant)> listener;
    return listener;
}

int floor_half(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

bool is_enter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void set_wrong_password_listener(std::function<void(AuthDialogVariant)> listener) {
    wrong_password_listener() = std::move(listener);
}

QPoint auth_dialog_position(bool parent_shown, const QRect& parent_on_screen, const QSize& screen) {
    int x = 0;
    int y = 0;
    if (parent_shown) {
        x = parent_on_screen.x() + floor_half(parent_on_screen.width() - AUTH_DIALOG_WIDTH);
        y = parent_on_screen.y() + floor_half(parent_on_screen.height() - AUTH_DIALOG_HEIGHT);
    } else {
        x = floor_half(screen.width() - AUTH_DIALOG_WIDTH);
        y = floor_half(screen.height() - AUTH_DIALOG_HEIGHT);
    }
    return {std::max(x, 0), std::max(y, 0)};
}

AuthDialog::AuthDialog(QWidget* parent, const QString& message, AuthDialogVariant variant,
                       std::function<std::string()> current_hash, core::Timers& timers,
                       StoredValueRenewal renew)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      variant_(variant),
      current_hash_(std::move(current_hash)),
      hash_at_opening_(current_hash_()),
      renew_(std::move(renew)),
      timers_(timers) {
    setObjectName("auth_dialog");
    setWindowTitle(QStringLiteral("パスワード認証"));
    setWindowModality(Qt::ApplicationModal);
    resize(AUTH_DIALOG_WIDTH, AUTH_DIALOG_HEIGHT);
    setMinimumSize(AUTH_DIALOG_WIDTH, AUTH_DIALOG_HEIGHT);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* message_label = new QLabel(message, this);
    message_label->setObjectName("auth_message");
    message_label->setFont(ui_font(10));
    message_label->setAlignment(Qt::AlignCenter);
    message_label->setWordWrap(true);
    column->addSpacing(10);
    column->addWidget(message_label);
    column->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 2, 20, 2);
    auto* caption = make_label(QStringLiteral("パスワード:"), this);
    caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    entry_ = new QLineEdit(this);
    entry_->setObjectName("password_entry");
    entry_->setEchoMode(QLineEdit::Password);
    row->addWidget(caption);
    row->addWidget(entry_, 1);
    column->addLayout(row);

    error_label_ = make_label(QString(), this);
    error_label_->setObjectName("auth_error");
    QPalette red = error_label_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_label_->setPalette(red);
    error_label_->setAlignment(Qt::AlignCenter);
    column->addSpacing(4);
    column->addWidget(error_label_);

    const int beside = variant_ == AuthDialogVariant::settings_program ? 10 : 5;
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2 * beside);
    buttons->addStretch(1);
    auto* ok_button = new QPushButton(QStringLiteral("認証"), this);
    ok_button->setObjectName("auth_ok");
    auto* cancel_button = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_button->setObjectName("auth_cancel");
    for (QPushButton* button : {ok_button, cancel_button}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addSpacing(10);
    column->addLayout(buttons);
    column->addSpacing(10);
    column->addStretch(1);

    connect(ok_button, &QPushButton::clicked, this, &AuthDialog::authenticate);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

    if (variant_ == AuthDialogVariant::settings_program) {
        // Enter anywhere in the dialog authenticates.
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
        entry_->setFocus();
    } else {
        connect(entry_, &QLineEdit::returnPressed, this, &AuthDialog::authenticate);
    }
}

AuthDialog::~AuthDialog() {
    for (const auto& timer : {refocus_timer_, topmost_timer_}) {
        if (timer) {
            timers_.cancel(*timer);
        }
    }
}

void AuthDialog::authenticate() {
    const std::string hash =
        variant_ == AuthDialogVariant::settings_program ? current_hash_() : hash_at_opening_;
    const std::string password = entry_->text().toStdString();
    if (core::verify_password(password, hash)) {
        authenticated_ = true;
        if (renew_) {
            if (auto renewed = core::renewed_password_value(password, hash)) {
                renew_(*renewed);
            }
        }
        accept();
        return;
    }
    if (const auto& listener = wrong_password_listener()) {
        listener(variant_);
    }
    error_label_->setText(QStringLiteral("パスワードが違います。"));
    entry_->clear();
    entry_->setFocus(Qt::OtherFocusReason);
}

bool AuthDialog::eventFilter(QObject* watched, QEvent* event) {
    if (variant_ == AuthDialogVariant::settings_program && is_enter(event)) {
        authenticate();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AuthDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_once_) {
        return;
    }
    shown_once_ = true;
    force_focus();
    refocus_timer_ = timers_.start_once(std::chrono::milliseconds(100), [this] {
        refocus_timer_.reset();
        force_focus();
    });
    // Topmost only while it appears, so that it is seen over every window.
    topmost_timer_ = timers_.start_once(std::chrono::milliseconds(300), [this] {
        topmost_timer_.reset();
        if (windowHandle() != nullptr) {
            windowHandle()->setFlag(Qt::WindowStaysOnTopHint, false);
            platform::release_topmost(static_cast<std::uintptr_t>(winId()));
        }
    });
}

void AuthDialog::keyPressEvent(QKeyEvent* event) {
    // Only "キャンセル" and the close box cancel; Escape does not.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AuthDialog::force_focus() {
    raise();
    activateWindow();
    entry_->setFocus(Qt::OtherFocusReason);
}

bool show_auth_dialog(QWidget* parent, const QString& message, AuthDialogVariant variant,
                      const std::function<std::string()>& current_hash, core::Timers& timers,
                      const StoredValueRenewal& renew) {
    if (current_hash().empty()) {
        return true;
    }
    QPointer<AuthDialog> dialog = new AuthDialog(parent, message, variant, current_hash, timers, renew);
    const bool parent_shown =
        parent != nullptr && parent->isVisible() && parent->width() > 1 && parent->height() > 1;
    const QRect parent_on_screen =
        parent != nullptr ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    dialog->move(auth_dialog_position(parent_shown, parent_on_screen,
                                      screen != nullptr ? screen->geometry().size() : QSize()));
    dialog->exec();
    // The dialog may have gone with its parent while it waited (the countdown reached zero).
    if (!dialog) {
        return false;
    }
    const bool result = dialog->authenticated();
    delete dialog.data();
    return result;
}

}  // namespace core_widgets
