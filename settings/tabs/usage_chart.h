#pragma once

#include <QWidget>
#include <vector>

#include "settings/records/usage_chart_model.h"

namespace settings {

// The bar chart of the last days' use: a bar per day (today's in a stronger colour), the day's allowance as
// a short line across its bar where it is switched on, hours at the left and the dates below. Where things
// go comes from chart_geometry; this only paints it.
class UsageChart final : public QWidget {
  public:
    explicit UsageChart(QWidget* parent);

    void show_days(std::vector<ChartDay> days);
    const std::vector<ChartDay>& days() const { return days_; }
    // The plot's place inside the widget (the bars stand on its bottom edge).
    QRect plot_rect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<ChartDay> days_;
};

}  // namespace settings
