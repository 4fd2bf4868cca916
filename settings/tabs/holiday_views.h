#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace settings {

// The window's places that show the holiday calendar, made by the basic and holiday tabs and filled by the
// holiday refresh: the basic tab's two status lines, the holiday tab's result lines and its file entry. A
// place whose tab was not built (or was rebuilt since) is null.
struct HolidayViews {
    QPointer<QLabel> basic_status;
    QPointer<QLabel> basic_today;
    QPointer<QLabel> count;
    QPointer<QLabel> years;
    QPointer<QLabel> status;
    QPointer<QLabel> today;
    QPointer<QLineEdit> file_entry;
};

}  // namespace settings
