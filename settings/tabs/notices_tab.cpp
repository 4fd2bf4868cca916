/*
 * Puts the notices tab's three cards in one vertical column inside a scroll area. The area spans
 * both grid columns in row 1 and takes all extra height. The column resizes with the area's width,
 * and horizontal scrolling is off, so only vertical scrolling remains. The usage and events cards
 * are returned so the caller can refresh them later. The notice box is owned by the column and is
 * not returned.
 */
#include "settings/tabs/notices_tab.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/tabs/notice_box.h"
#include "settings/tabs/usage_record_box.h"

namespace settings {

NoticesTabRecords build_notices_content(QWidget* parent, QGridLayout* grid, const NoticesTabHooks& hooks) {
    auto* area = new QScrollArea(parent);
    area->setObjectName("notices_tab_scroll");
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // Neither the viewport nor the column fills its background, so the tab's own background shows
    // behind the cards.
    area->viewport()->setAutoFillBackground(false);

    auto* column = new QWidget(area);
    column->setObjectName("notices_tab_column");
    column->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    // Room on the right for the scroll bar, so that it never covers a card's frame.
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(12);
    layout->addWidget(new NoticeBox(column, hooks));
    NoticesTabRecords records{.usage = new UsageRecordBox(column, hooks.usage_days),
                              .events = new EventsBox(column, hooks.events)};
    layout->addWidget(records.usage);
    layout->addWidget(records.events);
    // Keeps the cards at the top when together they are shorter than the area.
    layout->addStretch(1);
    area->setWidget(column);

    grid->addWidget(area, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(12);
    return records;
}

}  // namespace settings
