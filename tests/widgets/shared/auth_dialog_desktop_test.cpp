// The password prompt on the system's own window platform (the Windows platform, also under Wine): the
// system keeps it above every window for its first 300 ms only. Only the system's own windows can be asked:
// the offscreen platform's window numbers are a counter, not handles, and once it passes the first few dozen
// windows such a number can name one of the system's real windows. Elsewhere the tests skip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/time/local_time.h"
#include "platform/foreground.h"
#include "support/core/virtual_time.h"
#include "widgets/auth_dialog.h"

namespace {

bool on_the_windows_platform() {
    return QGuiApplication::platformName() == QStringLiteral("windows");
}

using core_widgets::AuthDialog;
using core_widgets::AuthDialogVariant;

TEST(AuthDialogOnTheDesktop, TheSystemKeepsItTopmostForItsFirst300MillisecondsOnly) {
    if (!on_the_windows_platform()) {
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                     << " cannot say whether a window is kept on top";
    }
    for (const AuthDialogVariant variant :
         {AuthDialogVariant::settings_program, AuthDialogVariant::monitor}) {
        test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
        AuthDialog dialog(
            nullptr, "m", variant, [] { return std::string("stored"); }, time);
        dialog.show();
        QApplication::processEvents();
        const auto window = static_cast<std::uintptr_t>(dialog.winId());
        const std::optional<bool> at_first = platform::is_topmost(window);
        ASSERT_TRUE(at_first.has_value()) << "the Windows platform can always say";
        EXPECT_TRUE(*at_first);
        time.advance(std::chrono::milliseconds(299));
        EXPECT_EQ(platform::is_topmost(window), std::optional<bool>(true));
        time.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(platform::is_topmost(window), std::optional<bool>(false)) << "no longer above every window";
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        dialog.reject();
    }
}

// The monitor's prompt over its countdown window, which stays on top: the countdown window keeps its mark
// when the prompt lets go of its own.
TEST(AuthDialogOnTheDesktop, ATopmostOwnerStaysTopmost) {
    test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
    QWidget owner(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    owner.resize(400, 300);
    owner.show();
    AuthDialog dialog(
        &owner, "m", AuthDialogVariant::monitor, [] { return std::string("stored"); }, time);
    dialog.show();
    QApplication::processEvents();
    if (!on_the_windows_platform()) {
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                     << " cannot say whether a window is kept on top";
    }
    const auto owner_window = static_cast<std::uintptr_t>(owner.winId());
    ASSERT_EQ(platform::is_topmost(owner_window), std::optional<bool>(true));
    time.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(platform::is_topmost(owner_window), std::optional<bool>(true));
    dialog.reject();
}

}  // namespace
