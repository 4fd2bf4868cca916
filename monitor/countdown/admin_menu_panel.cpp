#include "monitor/countdown/admin_menu_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitor/countdown/lock_window.h"
#include "widgets/look.h"

namespace monitor {
namespace {

// A button `characters` wide in the window's font, 4 pixels on each side.
QPushButton* menu_button(const QString& caption, int characters, const char* name, QWidget* parent,
                         std::function<void()> action) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(core_widgets::ui_font(11));
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters);
    QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return button;
}

QHBoxLayout* centred_row() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    return row;
}

}  // namespace

QPushButton* show_admin_menu_panel(LockWindow& window, const AdminMenuActions& actions) {
    QWidget* area = window.admin_container();
    auto* layout = static_cast<QVBoxLayout*>(area->layout());
    if (QPushButton* button = window.admin_button()) {
        layout->removeWidget(button);
        button->hide();
    }
    window.resize_to_height(LOCK_WINDOW_MENU_HEIGHT);
    // The menu takes the room the window's margins leave above and below.
    window.layout()->setContentsMargins(20, 6, 20, 6);

    auto* title = new QLabel(QStringLiteral("管理者メニュー"), area);
    title->setObjectName("admin_menu_title");
    title->setFont(core_widgets::ui_font(10, true));
    title->setAlignment(Qt::AlignHCenter);
    auto* extend_label = new QLabel(QStringLiteral("延長"), area);
    extend_label->setFont(core_widgets::ui_font(10));
    extend_label->setAlignment(Qt::AlignHCenter);

    auto* extensions = centred_row();
    for (const Extension& extension : EXTENSIONS) {
        const QString label = QString::fromUtf8(extension.label);
        const int minutes = extension.minutes;
        extensions->addWidget(menu_button(QString::fromUtf8(extension.caption), 10, "admin_extend", area,
                                          [actions, minutes, label] { actions.extend(minutes, label); }));
    }
    extensions->addStretch(1);

    auto* others = centred_row();
    others->addWidget(menu_button(QStringLiteral("翌日0時まで解除"), 20, "admin_release", area,
                                  actions.release_until_midnight));
    QPushButton* open_settings =
        menu_button(QStringLiteral("設定を開く"), 14, "admin_open_settings", area, actions.open_settings);
    others->addWidget(open_settings);
    others->addStretch(1);

    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(extend_label);
    layout->addSpacing(4);
    layout->addLayout(extensions);
    layout->addSpacing(8);
    layout->addLayout(others);
    return open_settings;
}

}  // namespace monitor
