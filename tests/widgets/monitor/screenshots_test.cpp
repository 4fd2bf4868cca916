// Pictures of the windows for a person to look at. Runs only when RAVIK_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include "widgets/auth_dialog.h"

#include "support/widgets/monitor_fixture.h"

namespace {

class Screenshots : public test_support::MonitorFixture {
protected:
    void SetUp() override {
        directory = qEnvironmentVariable("RAVIK_SCREENSHOT_DIR");
        if (directory.isEmpty()) {
            GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
        }
        QDir().mkpath(directory);
    }

    void save(QWidget& widget, const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(directory + "/" + name + ".png"));
    }

    QString directory;
};

TEST_F(Screenshots, CountdownWindowForEachReason) {
    start();
    const std::pair<core::RestrictionReason, const char*> reasons[] = {
        {core::RestrictionReason::rule, "countdown_rule"},
        {core::RestrictionReason::available_time, "countdown_available_time"},
        {core::RestrictionReason::none, "countdown_other"}};
    const char* actions[] = {"lock", "sleep", "custom"};
    int index = 0;
    for (const auto& [reason, name] : reasons) {
        app->stop_rule_check_timer();
        app->settings.lock_action.action_type = actions[index++];
        app->lock_countdown_window(reason);
        save(*app->lock_window, name);
        app->reset_countdown_state();
    }
}

TEST_F(Screenshots, AuthenticationDialogOfEachProgram) {
    const std::pair<core_widgets::AuthDialogVariant, const char*> variants[] = {
        {core_widgets::AuthDialogVariant::settings_program, "auth_dialog_settings_program"},
        {core_widgets::AuthDialogVariant::monitor, "auth_dialog_monitor"}};
    for (const auto& [variant, name] : variants) {
        core_widgets::AuthDialog dialog(nullptr, core_widgets::DEFAULT_AUTH_MESSAGE, variant, [] { return "x"; });
        dialog.show();
        dialog.findChild<QLineEdit*>("password_entry")->setText("abc");
        dialog.authenticate();  // shows the error line
        dialog.findChild<QLineEdit*>("password_entry")->setText("abcd");
        save(dialog, name);
        dialog.reject();
    }
}

}  // namespace
