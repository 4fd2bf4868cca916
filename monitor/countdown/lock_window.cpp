#include "monitor/countdown/lock_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/foreground.h"
#include "widgets/look.h"

namespace monitor {

LockWindow::LockWindow(QWidget* owner, const QString& headline, const QString& action_line, int seconds)
    : CountdownWindow(owner, "lock_window") {
    // Space between the lines: each line's own space below plus the next one's above.
    add_line(headline, core_widgets::ui_font(12, true), "headline_label");
    column()->addSpacing(4);
    add_line(action_line, core_widgets::ui_font(14, true), "action_label");
    column()->addSpacing(10 + 6);
    paint_red(*add_number(seconds, "countdown_label"));
    add_line(QStringLiteral("秒"), core_widgets::ui_font(11), "unit_label");
    column()->addSpacing(8 + 4);

    admin_container_ = new QWidget(this);
    admin_container_->setObjectName("admin_container");
    auto* admin_layout = new QVBoxLayout(admin_container_);
    admin_layout->setContentsMargins(0, 0, 0, 0);
    admin_button_ = new QPushButton(QStringLiteral("管理者メニュー"), admin_container_);
    admin_button_->setObjectName("admin_menu_button");
    admin_button_->setFont(core_widgets::ui_font(11));
    admin_layout->addWidget(admin_button_, 0, Qt::AlignHCenter);
    connect(admin_button_, &QPushButton::clicked, this, &LockWindow::admin_menu_requested);
    column()->addWidget(admin_container_);

    finish_column(LOCK_WINDOW_HEIGHT);
}

void LockWindow::force_focus_on_admin_button() {
    raise();
    activateWindow();
    platform::bring_to_foreground(static_cast<std::uintptr_t>(winId()));
    admin_button_->setFocus(Qt::OtherFocusReason);
}

}  // namespace monitor
