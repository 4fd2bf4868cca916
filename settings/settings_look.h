#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace settings {

// The settings window's own styles on top of the common look: the small label (Meiryo UI 10, #555555,
// margin 3) and the notebook, tabs and label frames.
QLabel* small_label(const QString& text, QWidget* parent);
QString settings_style_sheet();

}  // namespace settings
