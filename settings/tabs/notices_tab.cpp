#include "settings/tabs/notices_tab.h"

#include <QGridLayout>

#include "settings/tabs/notice_box.h"

namespace settings {

void build_notices_content(QWidget* parent, QGridLayout* grid, const NoticesTabHooks& hooks) {
    int row = 1;
    grid->addWidget(new NoticeBox(parent, hooks), row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(12);
}

}  // namespace settings
