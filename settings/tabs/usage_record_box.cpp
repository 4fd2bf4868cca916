/*
 * Group box that pulls the days from the supplied callback and hands them to a UsageChart, with
 * the week's total and a colour legend beneath. The constructor builds the layout and then calls
 * refresh once, so the box is filled before it is shown. Each later refresh runs the callback
 * again.
 */
#include "settings/tabs/usage_record_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/settings_look.h"
#include "settings/tabs/usage_chart.h"
#include "widgets/look.h"

namespace settings {

UsageRecordBox::UsageRecordBox(QWidget* parent, std::function<std::vector<ChartDay>()> days)
    : QGroupBox(QStringLiteral("利用時間の記録"), parent), days_(std::move(days)) {
    setObjectName("usage_record_box");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    QLabel* explanation = small_label(
        QStringLiteral("制限時間外にPCを使った時間です（直近14日間）。監視プログラムが記録します。"), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addSpacing(8);

    chart_ = new UsageChart(this);
    layout->addWidget(chart_);
    layout->addSpacing(6);

    auto* below = new QHBoxLayout;
    below->setContentsMargins(0, 0, 0, 0);
    total_ = core_widgets::make_label(QString(), this);
    total_->setObjectName("usage_week_total");
    total_->setFont(core_widgets::ui_font(10, true));
    below->addWidget(total_);
    below->addStretch(1);
    QLabel* legend = small_label(QStringLiteral("<span style='color:#2f6fab'>■</span> 今日　"
                                                "<span style='color:#d64541'>━</span> 1日の上限（有効な日）"),
                                 this);
    legend->setObjectName("usage_legend");
    legend->setTextFormat(Qt::RichText);
    below->addWidget(legend);
    layout->addLayout(below);
    refresh();
}

void UsageRecordBox::refresh() {
    // An empty callback yields no days. The chart then shows only its grid, and the total is
    // whatever week_total_text gives for none.
    std::vector<ChartDay> days = days_ ? days_() : std::vector<ChartDay>();
    // The total is taken before the vector is moved into the chart.
    total_->setText(QString::fromStdString(week_total_text(days)));
    chart_->show_days(std::move(days));
}

}  // namespace settings
