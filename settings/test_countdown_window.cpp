/*
 * Builds the fixed-size test countdown window: a centred column with the action, the large
 * remaining number, two notices, and a cancel button that only emits cancel_requested. show_number
 * replaces the number's text. Closing goes through close_window, which sets closing_ so that
 * closeEvent lets the close through, then schedules deletion.
 */
#include "settings/test_countdown_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/look.h"

namespace settings {
namespace {

const QColor BACKGROUND(0xF0, 0xF0, 0xF0);

QLabel* centred_label(const QString& text, const QFont& font, const char* name, QWidget* parent) {
    QLabel* label = core_widgets::make_label(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TestCountdownWindow::TestCountdownWindow(QWidget* owner, const QString& action_label, int seconds)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
    setObjectName("test_countdown_window");
    setWindowTitle(QStringLiteral("制限時間到達"));
    // So close() alone does not delete the window; deletion comes only from close_window's
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Painted, not set through a palette of its own (see the monitor's countdown window).
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    outer->addStretch(1);
    outer->addWidget(centred_label(action_label + QStringLiteral("まで残り:"),
                                   core_widgets::ui_font(14, true), "test_action_label", this));
    outer->addSpacing(10 + 10);
    number_label_ =
        centred_label(QString::number(seconds), core_widgets::ui_font(48, true), "test_number_label", this);
    outer->addWidget(number_label_);
    outer->addSpacing(10 + 10);
    outer->addWidget(centred_label(QStringLiteral("カウントダウンを中断し、猶予期間を開始します。"),
                                   core_widgets::ui_font(10), "test_notice_label", this));
    outer->addSpacing(5);
    QLabel* test_notice =
        centred_label(QStringLiteral("【テスト】カウントダウンを中止するためのパスワードは不要です"),
                      core_widgets::ui_font(10, true), "test_password_notice_label", this);
    // The notice's own palette turns its text red without touching the other labels.
    QPalette red = test_notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    test_notice->setPalette(red);
    outer->addWidget(test_notice);
    outer->addSpacing(5);
    auto* button = new QPushButton(QStringLiteral("カウントダウン中止"), this);
    button->setObjectName("test_cancel_button");
    // The button only emits the signal; what cancelling does is left to whoever listens.
    connect(button, &QPushButton::clicked, this, &TestCountdownWindow::cancel_requested);
    auto* button_row = new QHBoxLayout;
    button_row->setContentsMargins(10, 0, 10, 0);
    button_row->addStretch(1);
    button_row->addWidget(button);
    button_row->addStretch(1);
    outer->addLayout(button_row);
    outer->addSpacing(10);
    outer->addStretch(1);

    setFixedSize(TEST_COUNTDOWN_WIDTH, TEST_COUNTDOWN_HEIGHT);
    // Centres on the primary screen's full geometry, not its work area: on 1920 × 1080 the 500 ×
    // 300 window goes to (710, 390). Without a primary screen it keeps its default position.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QSize size = screen->geometry().size();
        move(size.width() / 2 - TEST_COUNTDOWN_WIDTH / 2, size.height() / 2 - TEST_COUNTDOWN_HEIGHT / 2);
    }
}

void TestCountdownWindow::show_number(const QString& text) {
    number_label_->setText(text);
}

void TestCountdownWindow::close_window() {
    closing_ = true;
    close();
    deleteLater();
}

void TestCountdownWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BACKGROUND);
}

void TestCountdownWindow::closeEvent(QCloseEvent* event) {
    // Set only by close_window, so only the program's own close is accepted.
    if (!closing_) {
        event->ignore();  // the close button and the window manager's close requests do nothing
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace settings
