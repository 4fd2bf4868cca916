#include "settings/settings_look.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/look.h"

namespace settings {

QLabel* small_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(core_widgets::ui_font(10));
    label->setMargin(3);
    label->setStyleSheet(core_widgets::tone_style(core::Tone::quiet));
    return label;
}

QString settings_style_sheet() {
    return QStringLiteral(
        "QTabWidget::pane { background: #eef3f7; border: none; }"
        "QTabBar::tab { font-family: 'Meiryo UI'; font-size: 11pt; font-weight: bold; padding: 7px 14px;"
        " background: #e8edf2; color: #111827; border: 1px solid #c9d1da; }"
        "QTabBar::tab:selected { background: #ffffff; color: #0f172a; }"
        "QTabBar::tab:hover:!selected { background: #f5f8fb; color: #0f172a; }"
        "QGroupBox { border: 1px solid #b8c0c8; margin-top: 10px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; color: #1f2937;"
        " font-family: 'Meiryo UI'; font-size: 10pt; }");
}

QGroupBox* card(QWidget* parent, const QString& title, const QString& description, QVBoxLayout*& layout) {
    auto* box = new QGroupBox(title, parent);
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    if (!description.isEmpty()) {
        QLabel* label = small_label(description, box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return box;
}

QPushButton* action_button(const QString& text, const char* name, QWidget* parent,
                           std::function<void()> action) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return button;
}

}  // namespace settings
