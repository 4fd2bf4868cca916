#include "widgets/countdown_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/look.h"

namespace core_widgets {
namespace {

const QColor BACKGROUND(0xF0, 0xF0, 0xF0);

}  // namespace

QPoint centred_on_screen(QSize screen, QSize window) {
    const auto half = [](int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
    return {half(screen.width()) - half(window.width()), half(screen.height()) - half(window.height())};
}

CountdownWindow::CountdownWindow(QWidget* owner, const char* object_name)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
    setObjectName(object_name);
    setWindowTitle(QStringLiteral("制限時間到達"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The grey background is painted by paintEvent, not set through the palette: a palette of its own would
    // pass to the buttons, and the style caches a button's look per palette, so every window would leave
    // its pictures in the process-wide pixmap cache (about 20 to 40 kB each, up to the cache's 10 MB).
    // With the application's palette, all windows share one cached picture per button state.
    setAttribute(Qt::WA_OpaquePaintEvent);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->setSpacing(0);
    column_->addStretch(1);
}

QLabel* CountdownWindow::add_line(const QString& text, const QFont& font, const char* object_name) {
    QLabel* label = make_label(text, this);
    label->setObjectName(object_name);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    column_->addWidget(label);
    return label;
}

QLabel* CountdownWindow::add_number(int seconds, const char* object_name) {
    number_label_ = add_line(QString::number(seconds), ui_font(48, true), object_name);
    return number_label_;
}

void CountdownWindow::finish_column(int height) {
    column_->addStretch(1);
    resize_to_height(height);
}

void CountdownWindow::paint_red(QLabel& label) {
    QPalette red = label.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(red);
}

void CountdownWindow::show_number(const QString& text) {
    number_label_->setText(text);
}

void CountdownWindow::resize_to_height(int height) {
    const QSize size(COUNTDOWN_WINDOW_WIDTH, height);
    setFixedSize(size);
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(centred_on_screen(screen != nullptr ? screen->geometry().size() : size, size));
}

void CountdownWindow::close_window() {
    closing_ = true;
    close();
    deleteLater();
}

void CountdownWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BACKGROUND);
}

void CountdownWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();  // the close button and the window manager's close requests do nothing
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace core_widgets
