#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

namespace test_support {

// Where pictures for a person to look at go: the folder RAVIK_SCREENSHOT_DIR names. Screenshot tests skip
// themselves when it is not set (GTEST_SKIP in SetUp when `wanted()` is false).
class ScreenshotFolder {
  public:
    ScreenshotFolder() : directory_(qEnvironmentVariable("RAVIK_SCREENSHOT_DIR")) {
        if (!directory_.isEmpty()) {
            QDir().mkpath(directory_);
        }
    }
    bool wanted() const { return !directory_.isEmpty(); }
    // Saves the widget as it is painted now, as <name>.png.
    void save(QWidget& widget, const QString& name) const {
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(directory_ + "/" + name + ".png"));
    }

  private:
    QString directory_;
};

}  // namespace test_support
