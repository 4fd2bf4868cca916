#include "settings/window/window_fit.h"

#include <algorithm>

namespace settings {
namespace {

// Where a stretch of `length` starting near `wanted` goes inside [start, start + room).
int inside(int wanted, int length, int start, int room) {
    return std::clamp(wanted, start, start + std::max(room - length, 0));
}

}  // namespace

WindowFit fit_into_work_area(QSize wanted, QSize minimum, const QMargins& frame, const QRect& work_area,
                             std::optional<QPoint> placed) {
    const QSize beside_frame(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (work_area.size() - beside_frame).expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    const QSize outer = size + beside_frame;
    const QPoint start = placed.value_or(QPoint(work_area.x() + (work_area.width() - outer.width()) / 2,
                                                work_area.y() + (work_area.height() - outer.height()) / 2));
    return {.size = size,
            .minimum = minimum.boundedTo(size),
            .position = QPoint(inside(start.x(), outer.width(), work_area.x(), work_area.width()),
                               inside(start.y(), outer.height(), work_area.y(), work_area.height()))};
}

}  // namespace settings
