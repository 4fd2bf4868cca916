#pragma once

#include <QWidget>
#include <functional>

namespace settings {

// The program's version, as the title and the about tab show it.
inline constexpr char APP_VERSION[] = "1.6";
inline const QString MAIN_WINDOW_TITLE =
    QStringLiteral("Mirevane（Ver ") + QString::fromUtf8(APP_VERSION) + QStringLiteral("）");
inline constexpr int MAIN_WINDOW_WIDTH = 1020;
inline constexpr int MAIN_WINDOW_HEIGHT = 720;

// The settings program's main window. Its close button asks the controller, which decides whether and how
// the window goes (unsaved changes, a running countdown, the monitor to start).
class MainWindow final : public QWidget {
    Q_OBJECT

  public:
    MainWindow();

    void set_close_handler(std::function<void()> handler) { close_handler_ = std::move(handler); }
    // Closes for good, without asking the handler.
    void destroy_window();
    bool destroyed() const { return destroyed_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> close_handler_;
    bool destroyed_ = false;
};

}  // namespace settings
