#include "monitor/countdown/lock_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/foreground.h"
#include "widgets/look.h"

namespace monitor {
namespace {

const QColor BACKGROUND(0xF0, 0xF0, 0xF0);

QLabel* centred_label(const QString& text, const QFont& font, QWidget* parent) {
    QLabel* label = core_widgets::make_label(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QPoint centred_on_screen(QSize screen, QSize window) {
    const auto half = [](int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
    return {half(screen.width()) - half(window.width()), half(screen.height()) - half(window.height())};
}

LockWindow::LockWindow(QWidget* owner, const QString& headline, const QString& action_line, int seconds)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
    setObjectName("lock_window");
    setWindowTitle(LOCK_WINDOW_TITLE);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The grey background is painted by paintEvent, not set through the palette: a palette of its own would
    // pass to the button, and the style caches the button's look per palette, so every window would leave
    // its pictures in the process-wide pixmap cache (about 20 to 40 kB each, up to the cache's 10 MB).
    // With the application's palette, all windows share one cached picture per button state.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    outer->addStretch(1);

    auto* headline_label = centred_label(headline, core_widgets::ui_font(12, true), this);
    headline_label->setObjectName("headline_label");
    auto* action_label = centred_label(action_line, core_widgets::ui_font(14, true), this);
    action_label->setObjectName("action_label");
    countdown_label_ = centred_label(QString::number(seconds), core_widgets::ui_font(48, true), this);
    countdown_label_->setObjectName("countdown_label");
    // The label's own palette reaches no other widget, and a label's text is not cached per palette.
    QPalette red = countdown_label_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    countdown_label_->setPalette(red);
    auto* unit_label = centred_label(QStringLiteral("秒"), core_widgets::ui_font(11), this);
    unit_label->setObjectName("unit_label");

    admin_container_ = new QWidget(this);
    admin_container_->setObjectName("admin_container");
    auto* admin_layout = new QVBoxLayout(admin_container_);
    admin_layout->setContentsMargins(0, 0, 0, 0);
    admin_button_ = new QPushButton(QStringLiteral("管理者メニュー"), admin_container_);
    admin_button_->setObjectName("admin_menu_button");
    admin_button_->setFont(core_widgets::ui_font(11));
    admin_layout->addWidget(admin_button_, 0, Qt::AlignHCenter);
    connect(admin_button_, &QPushButton::clicked, this, &LockWindow::admin_menu_requested);

    // Space between the elements: each element's own space below plus the next one's above.
    outer->addWidget(headline_label);
    outer->addSpacing(4);
    outer->addWidget(action_label);
    outer->addSpacing(10 + 6);
    outer->addWidget(countdown_label_);
    outer->addWidget(unit_label);
    outer->addSpacing(8 + 4);
    outer->addWidget(admin_container_);
    outer->addStretch(1);

    resize_lock_window(LOCK_WINDOW_HEIGHT);
}

void LockWindow::show_number(const QString& text) {
    countdown_label_->setText(text);
}

void LockWindow::resize_lock_window(int height) {
    setFixedSize(LOCK_WINDOW_WIDTH, height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screen_size =
        screen != nullptr ? screen->geometry().size() : QSize(LOCK_WINDOW_WIDTH, height);
    move(centred_on_screen(screen_size, QSize(LOCK_WINDOW_WIDTH, height)));
}

void LockWindow::close_window() {
    closing_ = true;
    close();
    deleteLater();
}

void LockWindow::force_focus_on_admin_button() {
    raise();
    activateWindow();
    platform::bring_to_foreground(static_cast<std::uintptr_t>(winId()));
    admin_button_->setFocus(Qt::OtherFocusReason);
}

void LockWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BACKGROUND);
}

void LockWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();  // the close button and the window manager's close requests do nothing
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace monitor
