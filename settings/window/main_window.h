#pragma once

#include <QWidget>
#include <functional>

#include "settings/app_version.h"

namespace settings {

inline const QString MAIN_WINDOW_TITLE =
    QStringLiteral("Mirevane（Ver ") + QString::fromUtf8(APP_VERSION) + QStringLiteral("）");
inline constexpr int MAIN_WINDOW_WIDTH = 1020;
inline constexpr int MAIN_WINDOW_HEIGHT = 720;
inline constexpr int MAIN_WINDOW_MINIMUM_WIDTH = 960;
inline constexpr int MAIN_WINDOW_MINIMUM_HEIGHT = 650;

// The settings program's main window. Its close button asks the controller, which decides whether and how
// the window goes (unsaved changes, a running countdown, the monitor to start).
class MainWindow final : public QWidget {
    Q_OBJECT

  public:
    MainWindow();

    // Sets the window back to 1020 × 720, or to as much of it as the work area of its screen holds with the
    // frame; the minimum size shrinks with it. A shown window moves only as far as it must to lie inside
    // the work area; one not shown yet is centred in it.
    void restore_size();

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
