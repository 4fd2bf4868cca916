// The notice before a restriction: its words, its place on the screen, and how it comes and goes, in
// virtual time.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "support/core/virtual_time.h"
#include "widgets/notice_window.h"

namespace {

using namespace std::chrono_literals;
using core::NoticeKind;

void flush_deletes() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(NoticeLines, NameTheMinutesTheMomentAndTheSavedAction) {
    const core::LocalDateTime at_2130 = core::make_local_date_time(2026, 12, 17, 21, 30);
    const core::LocalDateTime at_0905 = core::make_local_date_time(2026, 12, 18, 9, 5);
    const struct {
        NoticeKind kind;
        core::LocalDateTime moment;
        int minutes_left;
        const char* action;
        const char* headline;
        const char* detail;
    } cases[] = {
        {NoticeKind::rule_window, at_2130, 10, "lock", "あと10分でPCの利用時間が終わります",
         "21:30からの制限のため、PCをロックします"},
        {NoticeKind::rule_window, at_0905, 1, "sleep", "あと1分でPCの利用時間が終わります",
         "09:05からの制限のため、スリープします"},
        {NoticeKind::allowance, at_2130, 5, "shutdown", "今日の利用可能時間は残り5分です",
         "使い切るとシャットダウンします"},
        {NoticeKind::extension_end, at_0905, 60, "custom", "延長時間は残り60分です",
         "09:05に指定動作を実行します"},
    };
    for (const auto& c : cases) {
        const core_widgets::NoticeLines lines = core_widgets::notice_lines({.kind = c.kind,
                                                                            .moment = c.moment,
                                                                            .lead_minutes = c.minutes_left,
                                                                            .minutes_left = c.minutes_left},
                                                                           c.action);
        EXPECT_EQ(lines.headline.toStdString(), c.headline);
        EXPECT_EQ(lines.detail.toStdString(), c.detail);
    }
}

TEST(NoticePlace, BottomRightOfTheWorkAreaOnCommonScreens) {
    const QSize notice(380, 96);
    const struct {
        const char* screen;
        QRect work_area;
        QPoint expected;
    } cases[] = {
        {"1920 x 1080, taskbar below", QRect(0, 0, 1920, 1040), QPoint(1920 - 12 - 380, 1040 - 12 - 96)},
        {"1366 x 768, taskbar below", QRect(0, 0, 1366, 728), QPoint(1366 - 12 - 380, 728 - 12 - 96)},
        {"1366 x 768, taskbar on the left", QRect(62, 0, 1304, 768), QPoint(1366 - 12 - 380, 768 - 12 - 96)},
        {"second screen left of the primary", QRect(-1280, 0, 1280, 1024), QPoint(-12 - 380, 1024 - 12 - 96)},
        {"work area smaller than the notice", QRect(0, 0, 300, 80), QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core_widgets::bottom_right_in(c.work_area, notice), c.expected) << c.screen;
    }
}

struct Rig {
    ~Rig() {
        presenter.close();
        flush_deletes();
    }
    test_support::VirtualTime time{core::make_local_date_time(2026, 12, 17, 21, 20)};
    core_widgets::NoticePresenter presenter{time};
};

const core_widgets::NoticeLines TEN_MINUTES{QStringLiteral("あと10分でPCの利用時間が終わります"),
                                            QStringLiteral("21:30からの制限のため、PCをロックします")};
const core_widgets::NoticeLines ONE_MINUTE{QStringLiteral("あと1分でPCの利用時間が終わります"),
                                           QStringLiteral("21:30からの制限のため、PCをロックします")};

TEST(NoticeWindow, SitsInTheBottomRightCornerOnTopMarkedNeverToTakeTheFocus) {
    Rig rig;
    rig.presenter.show(TEN_MINUTES);
    core_widgets::NoticeWindow* window = rig.presenter.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->headline_label()->text(), TEN_MINUTES.headline);
    EXPECT_EQ(window->detail_label()->text(), TEN_MINUTES.detail);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->width(), core_widgets::NOTICE_WINDOW_WIDTH);
    // Both lines fit: the window is as tall as its text needs.
    EXPECT_GE(window->height(),
              window->headline_label()->sizeHint().height() + window->detail_label()->sizeHint().height());

    const QRect work_area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->geometry().right(), work_area.right() - core_widgets::NOTICE_MARGIN);
    EXPECT_EQ(window->geometry().bottom(), work_area.bottom() - core_widgets::NOTICE_MARGIN);
}

// On the system's own window platform (the Windows platform, also under Wine) the notice comes up without
// taking the keyboard from the window in use. The offscreen platform of the other widget tests activates
// every window it shows, so there the test skips.
TEST(NoticeOnTheDesktop, TypingGoesOnInTheWindowInUse) {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        GTEST_SKIP() << "the offscreen platform activates every window it shows";
    }
    QWidget work;
    auto* layout = new QVBoxLayout(&work);
    auto* entry = new QLineEdit;
    layout->addWidget(entry);
    work.show();
    work.activateWindow();
    entry->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&work));

    Rig rig;
    rig.presenter.show(TEN_MINUTES);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.presenter.window()));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &work);
    EXPECT_TRUE(entry->hasFocus()) << "typing goes on where it was";
    EXPECT_FALSE(rig.presenter.window()->isActiveWindow());
}

TEST(NoticeWindow, ClosesItselfAfterTwentySeconds) {
    Rig rig;
    rig.presenter.show(TEN_MINUTES);
    QPointer<core_widgets::NoticeWindow> window = rig.presenter.window();
    rig.time.advance(19'999ms);
    flush_deletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    rig.time.advance(1ms);
    flush_deletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(rig.presenter.window(), nullptr);
    EXPECT_EQ(rig.time.pending_count(), 0U);
}

TEST(NoticeWindow, AClickClosesIt) {
    Rig rig;
    rig.presenter.show(TEN_MINUTES);
    QPointer<core_widgets::NoticeWindow> window = rig.presenter.window();
    QTest::mouseClick(window->detail_label(), Qt::LeftButton);
    flush_deletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(rig.presenter.window(), nullptr);
    // The closing timer left behind fires harmlessly.
    rig.time.advance(20s);
    EXPECT_EQ(rig.presenter.window(), nullptr);
}

TEST(NoticeWindow, ANewerNoticeReplacesAnOpenOneAndGetsItsOwnTwentySeconds) {
    Rig rig;
    rig.presenter.show(TEN_MINUTES);
    QPointer<core_widgets::NoticeWindow> first = rig.presenter.window();
    rig.time.advance(15s);
    rig.presenter.show(ONE_MINUTE);
    flush_deletes();
    EXPECT_TRUE(first.isNull());
    QPointer<core_widgets::NoticeWindow> second = rig.presenter.window();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->headline_label()->text(), ONE_MINUTE.headline);
    EXPECT_EQ(QApplication::topLevelWidgets().count(second.data()), 1);

    rig.time.advance(19s);  // 34 s after the first, 19 s after the second
    flush_deletes();
    EXPECT_FALSE(second.isNull());
    rig.time.advance(1s);
    flush_deletes();
    EXPECT_TRUE(second.isNull());
}

}  // namespace
