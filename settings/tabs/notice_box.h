#pragma once

#include <QGroupBox>
#include <array>

#include "settings/tabs/notices_tab.h"

class QCheckBox;
class QLineEdit;

namespace settings {

// "制限前のお知らせ": the switch for notices before a restriction, up to three lead times in minutes and a
// button that shows a notice at once. The minute entries can be edited only while the switch is on;
// switched off they keep their values. The first tick with all entries empty fills in 10 and 1.
class NoticeBox final : public QGroupBox {
  public:
    NoticeBox(QWidget* parent, NoticesTabHooks hooks);

  private:
    void switch_clicked(bool checked);
    void show_entries(const NoticeEntries& entries);

    NoticesTabHooks hooks_;
    QCheckBox* enabled_ = nullptr;
    std::array<QLineEdit*, core::NOTICE_LEADS_MAX> lead_entries_{};
};

}  // namespace settings
