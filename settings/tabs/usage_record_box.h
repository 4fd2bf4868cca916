#pragma once

#include <QGroupBox>
#include <functional>
#include <vector>

#include "settings/records/usage_chart_model.h"

class QLabel;

namespace settings {

class UsageChart;

// "利用時間の記録": the chart of the last fourteen days' use and the week's total below it. Shows the days
// anew at each refresh of the window's status.
class UsageRecordBox final : public QGroupBox {
  public:
    UsageRecordBox(QWidget* parent, std::function<std::vector<ChartDay>()> days);

    void refresh();

  private:
    std::function<std::vector<ChartDay>()> days_;
    UsageChart* chart_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace settings
