#include <gtest/gtest.h>

#include <QApplication>

#include "widgets/look.h"

// Widget tests need one QApplication for the whole run; they run headless (QT_QPA_PLATFORM=offscreen).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    core_widgets::apply_look(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
