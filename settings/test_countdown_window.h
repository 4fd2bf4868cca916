#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace settings {

inline constexpr int TEST_COUNTDOWN_WIDTH = 500;
inline constexpr int TEST_COUNTDOWN_HEIGHT = 300;

// The settings program's test countdown window: "制限時間到達", always on top, centred on the screen, the
// action and the seconds left, and a button that ends the test without a password. It takes no focus by
// itself, and only the program closes it.
class TestCountdownWindow final : public QWidget {
    Q_OBJECT

  public:
    TestCountdownWindow(QWidget* owner, const QString& action_label, int seconds);

    void show_number(const QString& text);
    // The only way it closes; it is deleted once the event loop is idle.
    void close_window();

  signals:
    void cancel_requested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* number_label_ = nullptr;
    bool closing_ = false;
};

}  // namespace settings
