#include "settings/tabs/events_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/settings_look.h"
#include "widgets/look.h"

namespace settings {
namespace {

constexpr int LIST_HEIGHT = 210;

}  // namespace

EventsBox::EventsBox(QWidget* parent, EventsBoxHooks hooks)
    : QGroupBox(QStringLiteral("出来事の記録"), parent), hooks_(std::move(hooks)) {
    setObjectName("events_box");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    QLabel* explanation = small_label(
        QStringLiteral("監視の開始と終了、パスワードの誤り、設定の保存などを新しい順に表示します。"), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addSpacing(8);

    list_ = new QTreeWidget(this);
    list_->setObjectName("events_list");
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("日時"), QStringLiteral("内容")});
    list_->setFont(core_widgets::ui_font(10));
    // The time column as wide as the widest time, with room before the text.
    list_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    list_->header()->resizeSection(
        0, list_->fontMetrics().horizontalAdvance(QStringLiteral("12/31 23:59")) + 20);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionsClickable(false);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFixedHeight(LIST_HEIGHT);
    layout->addWidget(list_);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    more_ = action_button(QStringLiteral("さらに表示"), "events_more", this,
                          [this] { show_rows(std::size_t(list_->topLevelItemCount()) + EVENTS_PAGE); });
    buttons->addWidget(more_);
    buttons->addSpacing(8);
    count_ = small_label(QString(), this);
    count_->setObjectName("events_count");
    buttons->addWidget(count_);
    buttons->addStretch(1);
    buttons->addWidget(
        action_button(QStringLiteral("記録を消去"), "events_clear", this, [this] { clear_clicked(); }));
    layout->addLayout(buttons);
    refresh();
}

void EventsBox::refresh() {
    const std::size_t shown = std::max<std::size_t>(std::size_t(list_->topLevelItemCount()), EVENTS_PAGE);
    newest_first_ = hooks_.events ? hooks_.events() : std::vector<core::Event>();
    std::reverse(newest_first_.begin(), newest_first_.end());
    list_->clear();
    show_rows(shown);
}

void EventsBox::show_rows(std::size_t count) {
    count = std::min(count, newest_first_.size());
    for (std::size_t index = std::size_t(list_->topLevelItemCount()); index < count; ++index) {
        const core::Event& event = newest_first_[index];
        const QString text = QString::fromStdString(core::event_text(event));
        auto* row =
            new QTreeWidgetItem(list_, {QString::fromStdString(core::short_time_text(event.at)), text});
        row->setToolTip(1, text);
    }
    more_->setVisible(count < newest_first_.size());
    count_->setText(newest_first_.empty()
                        ? QStringLiteral("記録はありません。")
                        : QStringLiteral("%1件中 %2件を表示").arg(newest_first_.size()).arg(count));
}

void EventsBox::clear_clicked() {
    if (hooks_.clear && hooks_.clear()) {
        list_->clear();
        refresh();
    }
}

}  // namespace settings
