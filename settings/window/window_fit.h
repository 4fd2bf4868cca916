#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace settings {

// How large a top-level window may be and where it goes so that all of it, frame included, lies in the
// screen's work area (the screen without the task bar). Sizes are of the client area, as QWidget::resize
// takes them; the position is the frame's top-left, as QWidget::move takes it.
struct WindowFit {
    QSize size;
    QSize minimum;
    QPoint position;

    bool operator==(const WindowFit&) const = default;
};

// The wanted size where it fits, else as much of it as the work area leaves beside the frame; the minimum
// never above that. A window with a place already (`placed`, its frame's top-left) moves only as far as it
// must to lie inside; one without is centred in the work area.
WindowFit fit_into_work_area(QSize wanted, QSize minimum, const QMargins& frame, const QRect& work_area,
                             std::optional<QPoint> placed);

}  // namespace settings
