/*
 * Builds the fixed-width status group box shown beside each tab: a drawn shield, a status line, a
 * restriction summary, today's day type and a hint. The constructor lays out empty labels and
 * fills them through refresh, which later calls repeat with new SidebarValues. Only the hint text
 * is kept from construction. While the monitor is not running, refresh shows the monitor-stopped
 * hint in its place.
 */
#include "settings/window/status_sidebar.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "settings/settings_look.h"
#include "widgets/look.h"

namespace settings {
namespace {

constexpr int SIDEBAR_WIDTH = 176;
constexpr int WRAP_WIDTH = 120;

// The shield above the status, drawn rather than set as the 🛡 glyph: Qt's Windows font engine crashed
// looking that glyph up under Wine, and a drawing looks the same whatever emoji font a machine has.
class ShieldMark final : public QWidget {
  public:
    explicit ShieldMark(QWidget* parent) : QWidget(parent) {
        setObjectName("sidebar_shield");
        // As tall as a 26-point glyph.
        setFixedSize(QFontMetrics(core_widgets::ui_font(26)).height(),
                     QFontMetrics(core_widgets::ui_font(26)).height());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shield's bounding box: 18% in from each side, 12% down from the top and 8% up from
        // the bottom.
        const QRectF box =
            QRectF(rect()).adjusted(width() * 0.18, height() * 0.12, -width() * 0.18, -height() * 0.08);
        QPainterPath shield;
        // Outline: top centre, out to the right shoulder at 15% of the height, a curve down to the
        // bottom point, the mirrored curve up to the left shoulder, then closed back to the top.
        shield.moveTo(box.center().x(), box.top());
        shield.lineTo(box.right(), box.top() + box.height() * 0.15);
        shield.cubicTo(box.right(), box.top() + box.height() * 0.65, box.center().x() + box.width() * 0.2,
                       box.bottom() - box.height() * 0.1, box.center().x(), box.bottom());
        shield.cubicTo(box.center().x() - box.width() * 0.2, box.bottom() - box.height() * 0.1, box.left(),
                       box.top() + box.height() * 0.65, box.left(), box.top() + box.height() * 0.15);
        shield.closeSubpath();
        painter.setPen(QPen(QColor("#4b6b88"), 2));
        painter.setBrush(QColor("#9fc3e0"));
        painter.drawPath(shield);
    }
};

QGroupBox* inner_box(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    return box;
}

QLabel* wrapped_small_label(QWidget* parent) {
    QLabel* label = small_label(QString(), parent);
    label->setWordWrap(true);
    // 120 plus 3 pixels on each side gives 126 pixels, so long texts wrap inside the 176-pixel
    // sidebar.
    label->setMaximumWidth(WRAP_WIDTH + 2 * 3);
    return label;
}

}  // namespace

StatusSidebar::StatusSidebar(QWidget* parent, const SidebarValues& values)
    : QGroupBox(QStringLiteral("現在の状態"), parent) {
    setObjectName("status_sidebar");
    setFixedWidth(SIDEBAR_WIDTH);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);

    layout->addWidget(new ShieldMark(this), 0, Qt::AlignHCenter);
    layout->addSpacing(4);

    status_ = new QLabel(this);
    status_->setObjectName("sidebar_status");
    status_->setFont(core_widgets::ui_font(10, true));
    status_->setAlignment(Qt::AlignCenter);
    layout->addWidget(status_);
    layout->addSpacing(12);

    QGroupBox* summary = inner_box(QStringLiteral("制限状況"), this);
    rules_ = wrapped_small_label(summary);
    rules_->setObjectName("sidebar_rules");
    next_ = wrapped_small_label(summary);
    next_->setObjectName("sidebar_next");
    available_ = wrapped_small_label(summary);
    available_->setObjectName("sidebar_available");
    QLabel* note = wrapped_small_label(summary);
    note->setText(QStringLiteral("※保存時に更新します（表示中の自動更新なし）"));
    // Summary order is fixed: rules, next limit, usage, then 4 pixels of space and the note.
    for (QLabel* label : {rules_, next_, available_}) {
        summary->layout()->addWidget(label);
    }
    // The cast holds because inner_box always gives the box a QVBoxLayout.
    static_cast<QVBoxLayout*>(summary->layout())->addSpacing(4);
    summary->layout()->addWidget(note);
    layout->addWidget(summary);
    layout->addSpacing(10);

    QGroupBox* today_box = inner_box(QStringLiteral("今日の判定"), this);
    today_ = new QLabel(today_box);
    today_->setObjectName("sidebar_today");
    today_->setFont(core_widgets::ui_font(12, true));
    // The day type stays in one fixed green; refresh changes only its text.
    today_->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    today_box->layout()->addWidget(today_);
    layout->addWidget(today_box);
    layout->addSpacing(10);

    QGroupBox* hint_box = inner_box(QStringLiteral("ヒント"), this);
    hint_ = wrapped_small_label(hint_box);
    hint_->setObjectName("sidebar_hint");
    // Kept as built: refresh never reads values.hint, so a changed hint shows only in a newly
    // built sidebar.
    built_hint_ = QString::fromUtf8(values.hint);
    hint_box->layout()->addWidget(hint_);
    layout->addWidget(hint_box);
    layout->addStretch(1);

    refresh(values);
}

void StatusSidebar::refresh(const SidebarValues& values) {
    status_->setText(QString::fromUtf8(values.status.text));
    status_->setStyleSheet(core_widgets::tone_style(values.status.tone));
    rules_->setText(QStringLiteral("有効ルール：%1件").arg(values.enabled_rules));
    next_->setText(QStringLiteral("次の制限：") + QString::fromUtf8(values.next_limit));
    available_->setText(QStringLiteral("制限時間外（今日）：") + QString::fromUtf8(values.usage));
    today_->setText(QString::fromUtf8(values.day_type));
    // While the monitor is stopped, the stopped hint replaces the built one; once the monitor runs
    // again, the built hint returns.
    hint_->setText(values.monitor_running
                       ? built_hint_
                       : QString::fromUtf8(core::MONITOR_STOPPED_HINT.data(),
                                           static_cast<int>(core::MONITOR_STOPPED_HINT.size())));
}

}  // namespace settings
