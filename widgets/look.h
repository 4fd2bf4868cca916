#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include "core/common/severity.h"

class QApplication;
class QLabel;
class QWidget;

namespace core_widgets {

inline const QString UI_FONT_FAMILY = QStringLiteral("Meiryo UI");

// The palette of the status texts: the colour (#rrggbb) of each meaning.
QString tone_colour(core::Tone tone);
// A style sheet that gives a label the colour of `tone`.
QString tone_style(core::Tone tone);

// The programs' font at a size in points. Where Meiryo UI is missing, the machine's Japanese fonts stand
// in for it (see install_font_substitutions).
QFont ui_font(int point_size, bool bold = false);

// Lets "Meiryo UI" resolve to an installed Japanese font where it is missing, so that text renders alike:
// on a Windows without it (it is an optional feature outside Japanese Windows) Yu Gothic UI, which every
// Windows 10 and 11 has, else MS UI Gothic; on Linux the Noto or IPA Japanese fonts.
void install_font_substitutions();

// The common look: the native theme, Meiryo UI 11 for labels, buttons and entries, and 5 pixels of inner
// spacing in buttons. Labels get their 3 pixels through make_label.
void apply_look(QApplication& application);

// A label with the common inner spacing of 3 pixels.
QLabel* make_label(const QString& text, QWidget* parent = nullptr);

// Enter or Return on a focused button presses it and goes no further. Installed once per program on the
// application, so that it holds for every window.
class EnterPressesFocusedButton final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace core_widgets
