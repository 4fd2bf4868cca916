#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "widgets/look.h"

// Widget tests need one QApplication for the whole run; they run headless (QT_QPA_PLATFORM=offscreen, or
// `-platform offscreen` where the environment does not reach the program, as under Wine).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The offscreen platform on Windows reads fonts from one folder rather than asking the system: give it
    // the system's fonts folder. (On Linux it asks fontconfig and ignores this.)
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const QStringList fonts = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
        if (!fonts.isEmpty()) {
            qputenv("QT_QPA_FONTDIR", fonts.constLast().toLocal8Bit());
        }
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    core_widgets::apply_look(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
