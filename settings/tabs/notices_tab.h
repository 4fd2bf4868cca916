#pragma once

#include <functional>
#include <vector>

#include "settings/notices/notice_entries.h"
#include "settings/records/usage_chart_model.h"
#include "settings/tabs/events_box.h"

class QGridLayout;
class QWidget;

namespace settings {

class UsageRecordBox;

// What the notices tab reads and does.
struct NoticesTabHooks {
    std::function<NoticeEntries()> entries;             // as they stand
    std::function<void(NoticeEntries)> edit;            // keeps an edit and marks the settings changed
    std::function<void()> try_out;                      // shows a notice at once
    std::function<std::vector<ChartDay>()> usage_days;  // the chart's days as the files and entries stand
    EventsBoxHooks events;
};

// The tab's cards that show records, for the window's refresh of its status to show anew.
struct NoticesTabRecords {
    UsageRecordBox* usage = nullptr;
    EventsBox* events = nullptr;
};

// Fills `grid` (two equal columns, row 0 taken by the unsaved-changes notice) with the tab's column of
// cards in a scroll area of the tab's height: the notices before a restriction on top, the record of use
// and the record of events below them.
NoticesTabRecords build_notices_content(QWidget* parent, QGridLayout* grid, const NoticesTabHooks& hooks);

}  // namespace settings
