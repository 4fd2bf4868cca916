/*
 * Paints a fixed-height bar chart of per-day use: hour grid lines labelled in a left margin, then
 * for each day a bar centred in its slot, an optional allowance line and a coloured date label
 * below. Every position inside the plot comes from chart_geometry, which is recomputed from the
 * days and the plot height at each paint. show_days only stores the days and asks for a repaint,
 * so it is the one way new data reaches the chart.
 */
#include "settings/tabs/usage_chart.h"

#include <QPainter>

#include "widgets/look.h"

namespace settings {
namespace {

const QColor BAR_COLOUR("#9fc3e0");
const QColor TODAY_COLOUR("#2f6fab");
const QColor ALLOWANCE_COLOUR("#d64541");
const QColor GRID_COLOUR("#dde3ea");
const QColor AXIS_COLOUR("#8a96a3");
const QColor TEXT_COLOUR("#555555");
const QColor SUNDAY_COLOUR("#c0392b");
const QColor SATURDAY_COLOUR("#2f6fab");

constexpr int LABEL_POINT_SIZE = 8;
constexpr int TOP_MARGIN = 8;
constexpr int PLOT_HEIGHT = 130;

QFont label_font() {
    return core_widgets::ui_font(LABEL_POINT_SIZE);
}

// Room for the hours at the left: as wide as the widest of them may be.
int axis_width() {
    return QFontMetrics(label_font()).horizontalAdvance(QStringLiteral("24時間")) + 8;
}

// Two lines of date labels under the bars, for narrow slots.
int date_rows_height() {
    return 2 * QFontMetrics(label_font()).height() + 6;
}

// Holidays and weekday index 6 take SUNDAY_COLOUR, even when the holiday falls on index 5. Index 5
// otherwise takes SATURDAY_COLOUR, and every other day the plain text colour.
QColor date_colour(const ChartDay& day) {
    const int weekday = core::weekday_index_monday_first(day.date);
    if (day.holiday || weekday == 6) {
        return SUNDAY_COLOUR;
    }
    return weekday == 5 ? SATURDAY_COLOUR : TEXT_COLOUR;
}

}  // namespace

UsageChart::UsageChart(QWidget* parent) : QWidget(parent) {
    setObjectName("usage_chart");
    setFixedHeight(TOP_MARGIN + PLOT_HEIGHT + date_rows_height());
    setMinimumWidth(axis_width() + CHART_DAYS * 30);
}

void UsageChart::show_days(std::vector<ChartDay> days) {
    days_ = std::move(days);
    update();
}

QRect UsageChart::plot_rect() const {
    const int left = axis_width();
    // Keeps 4 pixels free at the right. The width is clamped at zero, so a widget too narrow for
    // the axis gives an empty plot, not a negative one.
    return {left, TOP_MARGIN, std::max(width() - left - 4, 0), PLOT_HEIGHT};
}

void UsageChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(label_font());
    const QFontMetrics metrics(painter.font());
    const QRect plot = plot_rect();
    const ChartGeometry geometry = chart_geometry(days_, plot.height());

    // Grid lines with their hours at the left.
    for (int minutes = 0; minutes <= geometry.scale_minutes; minutes += geometry.grid_step_minutes) {
        // Multiplying before dividing keeps integer precision. With a 130-pixel plot and a
        // 600-minute scale, 300 minutes lands 65 pixels above bottom()+1. That is the plot's lower
        // edge, since QRect::bottom() is its last pixel row.
        const int y = plot.bottom() + 1 - plot.height() * minutes / geometry.scale_minutes;
        painter.setPen(minutes == 0 ? AXIS_COLOUR : GRID_COLOUR);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(TEXT_COLOUR);
        const QRect text_box(0, y - metrics.height() / 2, plot.left() - 6, metrics.height());
        painter.drawText(text_box, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1時間").arg(minutes / 60));
    }

    // With no days the grid is still drawn, but nothing below it.
    if (days_.empty()) {
        return;
    }
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(days_.size());
    // Example: a 560-pixel plot with 14 days gives 40-pixel slots and 24-pixel bars. Bars never
    // get narrower than 4 pixels.
    const int bar_width = std::max(static_cast<int>(slot * 0.6), 4);
    // The dates on one line where every one fits its slot (bold for today), else each with its weekday on a
    // second line.
    QFont bold = label_font();
    bold.setBold(true);
    int widest_label = 0;
    for (const ChartDay& day : days_) {
        widest_label = std::max(widest_label, QFontMetrics(bold).horizontalAdvance(
                                                  QString::fromStdString(chart_date_label(day.date))));
    }
    // Measured in bold because today's label is bold, so the test covers the widest form. One line
    // needs 8 pixels to spare in the slot.
    const bool one_line = widest_label <= static_cast<int>(slot) - 8;
    for (std::size_t index = 0; index < days_.size(); ++index) {
        const ChartDay& day = days_[index];
        const int slot_left = plot.left() + static_cast<int>(slot * static_cast<double>(index));
        // Slot edges are rounded from the cumulative position, so the slots tile the plot without
        // gaps or drift. With 40.5-pixel slots, the second starts at 40 and is 41 wide.
        const int slot_width = static_cast<int>(slot * static_cast<double>(index + 1)) -
                               static_cast<int>(slot * static_cast<double>(index));
        const int bar_left = slot_left + (slot_width - bar_width) / 2;
        const int height = geometry.bar_heights[index];
        if (height > 0) {
            painter.fillRect(QRect(bar_left, plot.bottom() + 1 - height, bar_width, height),
                             day.today ? TODAY_COLOUR : BAR_COLOUR);
        }
        // allowance_y is an offset from the plot top, and it is absent for days that have no
        // allowance line.
        if (const auto y = geometry.allowance_y[index]) {
            painter.setPen(QPen(ALLOWANCE_COLOUR, 2));
            const int line_y = plot.top() + *y;
            painter.drawLine(slot_left + 2, line_y, slot_left + slot_width - 3, line_y);
        }

        const QString label = QString::fromStdString(chart_date_label(day.date));
        const QRect label_box(slot_left, plot.bottom() + 4, slot_width, date_rows_height() - 4);
        painter.setFont(day.today ? bold : label_font());
        painter.setPen(date_colour(day));
        if (one_line) {
            painter.drawText(label_box, Qt::AlignHCenter | Qt::AlignTop, label);
        } else {
            const qsizetype split = label.indexOf(QLatin1Char('('));
            painter.drawText(label_box, Qt::AlignHCenter | Qt::AlignTop,
                             label.left(split) + QLatin1Char('\n') + label.mid(split));
        }
    }
}

}  // namespace settings
