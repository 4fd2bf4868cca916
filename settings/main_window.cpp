#include "settings/main_window.h"

#include <QCloseEvent>

namespace settings {

MainWindow::MainWindow() {
    setObjectName("mirevane_main_window");
    setWindowTitle(MAIN_WINDOW_TITLE);
    resize(MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT);
    setMinimumSize(960, 650);
    setMaximumSize(1600, 1000);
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
