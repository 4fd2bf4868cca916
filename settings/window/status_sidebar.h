#pragma once

#include <QGroupBox>

#include "core/settings/status_summary.h"

class QLabel;

namespace settings {

// What a status sidebar shows; made by the controller from the editable model.
struct SidebarValues {
    core::SidebarStatus status;
    int enabled_rules = 0;
    std::string next_limit;
    std::string usage;     // today's usage text (blank until the monitor's accounting is there)
    std::string day_type;  // today's day type (blank until the holiday tab is there)
    std::string hint;
    bool monitor_running = true;  // otherwise the hint box tells how to start it again
};

// The "現在の状態" box on the left of every tab: status, restriction summary, today's day type, a hint.
class StatusSidebar final : public QGroupBox {
    Q_OBJECT

  public:
    StatusSidebar(QWidget* parent, const SidebarValues& values);
    // Shows new values (the hint stays as built while the monitor runs).
    void refresh(const SidebarValues& values);

  private:
    QLabel* status_ = nullptr;
    QLabel* rules_ = nullptr;
    QLabel* next_ = nullptr;
    QLabel* available_ = nullptr;
    QLabel* today_ = nullptr;
    QLabel* hint_ = nullptr;
    QString built_hint_;
};

}  // namespace settings
