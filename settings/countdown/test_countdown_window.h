#pragma once

#include <QString>

#include "widgets/countdown_window.h"

namespace settings {

inline constexpr int TEST_COUNTDOWN_HEIGHT = 300;

// The settings program's test countdown window: the action and the seconds left, and a button that ends
// the test without a password. It takes no focus by itself.
class TestCountdownWindow final : public core_widgets::CountdownWindow {
    Q_OBJECT

  public:
    TestCountdownWindow(QWidget* owner, const QString& action_label, int seconds);

  signals:
    void cancel_requested();
};

}  // namespace settings
