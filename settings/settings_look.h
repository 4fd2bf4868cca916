#pragma once

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace settings {

// The settings window's own styles on top of the common look: the small label (Meiryo UI 10, #555555,
// margin 3) and the notebook, tabs and label frames.
QLabel* small_label(const QString& text, QWidget* parent);
QString settings_style_sheet();

// A push button with an object name that runs `action` when clicked (nothing when it is empty).
QPushButton* action_button(const QString& text, const char* name, QWidget* parent,
                           std::function<void()> action);

// A card: a titled frame with an inner margin of 12 and, when given, a description in the small style on
// top. `layout` receives the card's column for what goes below.
QGroupBox* card(QWidget* parent, const QString& title, const QString& description, QVBoxLayout*& layout);

}  // namespace settings
