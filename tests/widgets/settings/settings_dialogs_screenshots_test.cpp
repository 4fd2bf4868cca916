// Pictures of the settings program's dialogs, the test countdown, the about and notices tabs and the try-out
// notice for a person to look at.
// Runs only when RAVIK_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "settings/dialogs/custom_action_dialog.h"
#include "settings/dialogs/password_dialog.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/mirevane_fixture.h"
#include "support/widgets/screenshots.h"

namespace {

class SettingsDialogScreenshots : public test_support::MirevaneFixture {
  protected:
    void SetUp() override {
        if (!pictures.wanted()) {
            GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
        }
    }
    void save(QWidget& widget, const QString& name) { pictures.save(widget, name); }

    test_support::ScreenshotFolder pictures;
};

TEST_F(SettingsDialogScreenshots, PasswordDialogInBothModes) {
    folder.write("local/Mirevane/first_launch_prompt.flag", "");
    start();
    test_support::script_dialog<settings::PasswordDialog>({[&](settings::PasswordDialog& dialog) {
        dialog.findChild<QLineEdit*>("new_password")->setText("abcd");
        save(dialog, "password_dialog_first_launch");
        dialog.close();
    }});
    time.advance(std::chrono::milliseconds(300));

    test_support::script_dialog<settings::PasswordDialog>({[&](settings::PasswordDialog& dialog) {
        save(dialog, "password_dialog_change");
        dialog.close();
    }});
    window->findChild<QPushButton*>("change_password")->click();
}

TEST_F(SettingsDialogScreenshots, CustomActionDialogAndTheBasicTabWithItsSummary) {
    start();
    test_support::script_dialog<settings::CustomActionDialog>(
        {[&](settings::CustomActionDialog& dialog) {
             dialog.findChild<QLineEdit*>("custom_target")
                 ->setText(QStringLiteral("C:\\Tools\\お知らせ\\bell.exe"));
             dialog.findChild<QLineEdit*>("custom_arguments")
                 ->setText(QStringLiteral("--message \"時間です\""));
             save(dialog, "custom_action_dialog");
         },
         [](settings::CustomActionDialog& dialog) { dialog.confirm(); }});
    window->findChild<QAbstractButton*>("action_custom")->click();
    save(*window, "mirevane_basic_custom_action");
}

// The rules tab with an empty list: the header where it stands with rules.
TEST_F(SettingsDialogScreenshots, RulesTabWithoutRules) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(1);
    save(*window, "mirevane_rules_empty");
}

// The notices tab after the first tick, and the try-out notice it shows.
TEST_F(SettingsDialogScreenshots, NoticesTabAndItsTryOut) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    window->findChild<QCheckBox*>("notices_enabled")->click();
    save(*window, "mirevane_notices");
    window->findChild<QPushButton*>("try_notice")->click();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("notice_window") && widget->isVisible()) {
            save(*widget, "mirevane_notice_try_out");
        }
    }
}

TEST_F(SettingsDialogScreenshots, TestCountdownWindowAndAboutTab) {
    start();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(3);
    save(*window, "mirevane_about");
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(0);
    window->findChild<QPushButton*>("test_countdown")->click();
    time.advance(std::chrono::seconds(3));
    save(*app->test_countdown().window(), "test_countdown");
    app->test_countdown().cancel();
}

}  // namespace
