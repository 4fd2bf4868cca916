#include "settings/countdown/test_countdown_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/look.h"

namespace settings {

TestCountdownWindow::TestCountdownWindow(QWidget* owner, const QString& action_label, int seconds)
    : CountdownWindow(owner, "test_countdown_window") {
    setAttribute(Qt::WA_ShowWithoutActivating);

    add_line(action_label + QStringLiteral("まで残り:"), core_widgets::ui_font(14, true),
             "test_action_label");
    column()->addSpacing(10 + 10);
    add_number(seconds, "test_number_label");
    column()->addSpacing(10 + 10);
    add_line(QStringLiteral("カウントダウンを中断し、猶予期間を開始します。"), core_widgets::ui_font(10),
             "test_notice_label");
    column()->addSpacing(5);
    paint_red(*add_line(QStringLiteral("【テスト】カウントダウンを中止するためのパスワードは不要です"),
                        core_widgets::ui_font(10, true), "test_password_notice_label"));
    column()->addSpacing(5);

    auto* button = new QPushButton(QStringLiteral("カウントダウン中止"), this);
    button->setObjectName("test_cancel_button");
    connect(button, &QPushButton::clicked, this, &TestCountdownWindow::cancel_requested);
    auto* button_row = new QHBoxLayout;
    button_row->setContentsMargins(10, 0, 10, 0);
    button_row->addStretch(1);
    button_row->addWidget(button);
    button_row->addStretch(1);
    column()->addLayout(button_row);
    column()->addSpacing(10);

    finish_column(TEST_COUNTDOWN_HEIGHT);
}

}  // namespace settings
