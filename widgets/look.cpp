#include "widgets/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QStyleFactory>

namespace core_widgets {

QString tone_colour(core::Tone tone) {
    switch (tone) {
        case core::Tone::good:
            return QStringLiteral("#2e7d32");
        case core::Tone::caution:
            return QStringLiteral("#b36b00");
        case core::Tone::alert:
            return QStringLiteral("#c62828");
        case core::Tone::emergency:
            return QStringLiteral("#111827");
        case core::Tone::quiet:
            break;
    }
    return QStringLiteral("#555555");
}

QString tone_style(core::Tone tone) {
    return QStringLiteral("color: %1;").arg(tone_colour(tone));
}

namespace {

constexpr int BUTTON_PADDING = 5;
constexpr int LABEL_PADDING = 3;
constexpr int UI_POINT_SIZE = 11;

// The native style with the programs' inner spacing in buttons.
class PaddedButtonStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_PushButton) {
            result += QSize(2 * BUTTON_PADDING, 2 * BUTTON_PADDING);
        }
        return result;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';  // a masked entry shows "*" for each character
        }
        if (hint == SH_LineEdit_PasswordMaskDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

QFont ui_font(int point_size, bool bold) {
    QFont font(UI_FONT_FAMILY, point_size);
    font.setBold(bold);
    return font;
}

void install_font_substitutions() {
    QFont::insertSubstitutions(
        UI_FONT_FAMILY,
        {QStringLiteral("Yu Gothic UI"), QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"),
         QStringLiteral("Noto Sans JP"), QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic")});
}

void apply_look(QApplication& application) {
    install_font_substitutions();
    application.setStyle(new PaddedButtonStyle(QStyleFactory::create(application.style()->name())));
    application.setFont(ui_font(UI_POINT_SIZE));
}

QLabel* make_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setMargin(LABEL_PADDING);
    return label;
}

bool EnterPressesFocusedButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !button->hasFocus() || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

}  // namespace core_widgets
