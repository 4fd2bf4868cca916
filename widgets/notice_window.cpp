#include "widgets/notice_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/lock_action_runner.h"
#include "widgets/look.h"

namespace core_widgets {
namespace {

// The countdown window's grey, with a darker edge: the notice has no frame of its own.
const QColor BACKGROUND(0xF0, 0xF0, 0xF0);
const QColor EDGE(0xA0, 0xA0, 0xA0);

QString hh_mm(core::LocalDateTime moment) {
    const int minute = core::minute_of_day(moment);
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

NoticeLines notice_lines(const core::DueNotice& notice, const std::string& action_type) {
    const QString action = lock_action_label(action_type);
    const QString minutes = QString::number(notice.minutes_left);
    switch (notice.kind) {
        case core::NoticeKind::allowance:
            return {QStringLiteral("今日の利用可能時間は残り%1分です").arg(minutes),
                    QStringLiteral("使い切ると%1します").arg(action)};
        case core::NoticeKind::extension_end:
            return {QStringLiteral("延長時間は残り%1分です").arg(minutes),
                    QStringLiteral("%1に%2します").arg(hh_mm(notice.moment), action)};
        case core::NoticeKind::rule_window:
            break;
    }
    return {QStringLiteral("あと%1分でPCの利用時間が終わります").arg(minutes),
            QStringLiteral("%1からの制限のため、%2します").arg(hh_mm(notice.moment), action)};
}

QPoint bottom_right_in(QRect work_area, QSize size) {
    return {std::max(work_area.left(), work_area.right() + 1 - NOTICE_MARGIN - size.width()),
            std::max(work_area.top(), work_area.bottom() + 1 - NOTICE_MARGIN - size.height())};
}

NoticeWindow::NoticeWindow(const NoticeLines& lines)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("notice_window");
    setWindowTitle(QStringLiteral("お知らせ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(6);
    headline_ = make_label(lines.headline, this);
    headline_->setObjectName("notice_headline");
    headline_->setFont(ui_font(13, true));
    QPalette red = headline_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    headline_->setPalette(red);
    headline_->setWordWrap(true);
    detail_ = make_label(lines.detail, this);
    detail_->setObjectName("notice_detail");
    detail_->setFont(ui_font(11));
    detail_->setWordWrap(true);
    column->addWidget(headline_);
    column->addWidget(detail_);

    setFixedWidth(NOTICE_WINDOW_WIDTH);
    setFixedHeight(heightForWidth(NOTICE_WINDOW_WIDTH) > 0 ? heightForWidth(NOTICE_WINDOW_WIDTH)
                                                           : sizeHint().height());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(bottom_right_in(screen->availableGeometry(), size()));
    }
}

void NoticeWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void NoticeWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), BACKGROUND);
    painter.setPen(EDGE);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

NoticePresenter::~NoticePresenter() {
    close();
}

void NoticePresenter::show(const NoticeLines& lines) {
    close();
    window_ = new NoticeWindow(lines);
    window_->show();
    timer_ = timers_.start_once(NOTICE_SHOWN_FOR, [this] {
        timer_.reset();
        close();
    });
}

void NoticePresenter::close() {
    if (timer_) {
        timers_.cancel(*timer_);
        timer_.reset();
    }
    if (window_) {
        window_->close();  // deletes itself
        window_.clear();
    }
}

}  // namespace core_widgets
