#include "settings/window/main_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

#include "settings/window/window_fit.h"

namespace settings {

MainWindow::MainWindow() {
    setObjectName("mirevane_main_window");
    setWindowTitle(MAIN_WINDOW_TITLE);
    setMaximumSize(1600, 1000);
    restore_size();
}

void MainWindow::restore_size() {
    const QSize wanted(MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT);
    const QSize wanted_minimum(MAIN_WINDOW_MINIMUM_WIDTH, MAIN_WINDOW_MINIMUM_HEIGHT);
    // The native window, made now if it is not there yet, knows its frame on Windows before it is shown;
    // elsewhere the frame is known once the window manager has framed the shown window.
    winId();
    const QScreen* on = screen();
    if (on == nullptr) {
        setMinimumSize(wanted_minimum);
        resize(wanted);
        return;
    }
    const std::optional<QPoint> placed =
        isVisible() ? std::optional<QPoint>(frameGeometry().topLeft()) : std::nullopt;
    const WindowFit fit = fit_into_work_area(wanted, wanted_minimum, windowHandle()->frameMargins(),
                                             on->availableGeometry(), placed);
    setMinimumSize(fit.minimum);
    resize(fit.size);
    move(fit.position);
}

void MainWindow::destroy_window() {
    destroyed_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (destroyed_) {
        event->accept();
        return;
    }
    event->ignore();
    if (close_handler_) {
        close_handler_();
    }
}

}  // namespace settings
