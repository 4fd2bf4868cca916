// Pictures of the windows for a person to look at. Runs only when RAVIK_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "support/widgets/monitor_fixture.h"

namespace {

// Every test here is skipped unless RAVIK_SCREENSHOT_DIR is set; SetUp then creates that folder,
// with any missing parents, so save() can write into it.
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
        // Pending layout and paint events run first, so the grabbed picture shows the window as
        // laid out rather than half built.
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
        // Reasons and actions pair up by position, so the three pictures also cover the lock,
        // sleep and custom action types.
        app->settings.lock_action.action_type = actions[index++];
        app->lock_countdown_window(reason);
        save(*app->lock_window, name);
        app->reset_countdown_state();
    }
}

}  // namespace
