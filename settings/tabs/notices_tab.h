#pragma once

#include <functional>

#include "settings/notices/notice_entries.h"

class QGridLayout;
class QWidget;

namespace settings {

// What the notices tab reads and does.
struct NoticesTabHooks {
    std::function<NoticeEntries()> entries;   // as they stand
    std::function<void(NoticeEntries)> edit;  // keeps an edit and marks the settings changed
    std::function<void()> try_out;            // shows a notice at once
};

// Fills `grid` (two equal columns, row 0 taken by the unsaved-changes notice) with the tab's column of
// cards, the notices before a restriction on top, and the room below them.
void build_notices_content(QWidget* parent, QGridLayout* grid, const NoticesTabHooks& hooks);

}  // namespace settings
