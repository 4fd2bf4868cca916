// The settings program's fifth tab with its card of notices before a restriction, in virtual time on a
// temporary data folder: the notices file read at start, the entries and their keystroke checks, the
// unsaved-changes mark and the try-out notice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "support/widgets/notices_tab_fixture.h"
#include "widgets/notice_window.h"

namespace {

using namespace std::chrono_literals;
using test_support::Leads;
using test_support::NoticesTabTest;

// Checks the notebook's five tabs, with the notices card placed on top of its tab.
TEST_F(NoticesTabTest, AFifthTabAfterTheFourWithTheNoticesCardOnTop) {
    start_with();
    // Five tabs: the four tabs before it and the notices tab last.
    ASSERT_EQ(notebook()->count(), 5);
    const char* captions[] = {"基本設定", "制限ルール設定", "祝日設定", "バージョン情報", "お知らせと記録"};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(notebook()->tabText(index).toStdString(), captions[index]);
    }
    // The cards of the tab (the sidebar's frames beside them left out): the notices card on top, the records
    // of use and of events below it, in that order.
    const auto* notices_card = window->findChild<QGroupBox*>("notices_box");
    // Found by object name in the whole window; the next check ties it to the notices tab.
    ASSERT_NE(notices_card, nullptr);
    EXPECT_TRUE(notebook()->widget(NOTICES_TAB)->isAncestorOf(notices_card));
    EXPECT_EQ(notices_card->title(), QStringLiteral("制限前のお知らせ"));
    QList<QGroupBox*> cards = notebook()->widget(NOTICES_TAB)->findChildren<QGroupBox*>();
    // Keeps only the group boxes that share the notices card's parent, dropping frames nested
    // elsewhere in the tab.
    cards.removeIf([&](const QGroupBox* box) { return box->parentWidget() != notices_card->parentWidget(); });
    // Processing events lets the layout place the cards, so their y() values are meaningful for
    // the sort.
    QApplication::processEvents();
    // Sorted top to bottom by y, so the indexes below follow the on-screen order.
    std::sort(cards.begin(), cards.end(),
              [](const QGroupBox* a, const QGroupBox* b) { return a->y() < b->y(); });
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0], notices_card);
    EXPECT_EQ(cards[1]->title(), QStringLiteral("利用時間の記録"));
    EXPECT_EQ(cards[2]->title(), QStringLiteral("出来事の記録"));
    EXPECT_EQ(notices_switch()->text(), QStringLiteral("制限の前にお知らせを表示する"));
    EXPECT_EQ(window->findChild<QPushButton*>("try_notice")->text(), QStringLiteral("お知らせを試す"));
    // The card sits at the top of the tab, below the unsaved-changes notice, with room below it.
    const QWidget* tab = notebook()->widget(NOTICES_TAB);
    // The card's rectangle in the tab's own coordinates, found by mapping its top-left corner up
    // to the tab.
    const QRect place(notices_card->mapTo(tab, QPoint(0, 0)), notices_card->size());
    // Within 80 pixels of the tab's top, and ending above half the tab's height.
    EXPECT_LT(place.top(), 80);
    EXPECT_LT(place.bottom(), tab->height() / 2);
}

// Each case gives a file's content ("" for no file) and the switch and entries it must produce. A
// malformed file, another version, and a lead time of 61 all read as no file: switched off with
// empty entries. [5, 60, 15] is shown as "60", "15", "5", sorted largest first.
TEST_F(NoticesTabTest, TheFileReadAtStartFillsTheTabWithoutAWordOrTheUnsavedMark) {
    const struct {
        const char* what;
        const char* file;
        bool enabled;
        Leads leads;
    } cases[] = {
        {"no file", "", false, {"", "", ""}},
        {"on, two lead times",
         R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})",
         true,
         {"10", "1", ""}},
        {"on, three in any order",
         R"({"version": 1, "enabled": true, "lead_minutes": [5, 60, 15]})",
         true,
         {"60", "15", "5"}},
        {"off, its lead time kept",
         R"({"version": 1, "enabled": false, "lead_minutes": [30]})",
         false,
         {"30", "", ""}},
        {"malformed", "{broken", false, {"", "", ""}},
        {"another version", R"({"version": 2, "enabled": true, "lead_minutes": [10]})", false, {"", "", ""}},
        {"a lead time out of range",
         R"({"version": 1, "enabled": true, "lead_minutes": [61]})",
         false,
         {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_with(c.file);
        EXPECT_EQ(notices_switch()->isChecked(), c.enabled);
        EXPECT_EQ(leads(), leads(c.leads));
        // The entries are numbered 1 to 3 for lead().
        for (int number = 1; number <= 3; ++number) {
            EXPECT_EQ(lead(number)->isEnabled(), c.enabled) << "entries can be edited only while ticked";
        }
        // No prompt of any kind, not even for the unreadable files.
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(app->model().changed());
        // The mark shows DIRTY_INDICATOR_SAVED's text, matching the model's unchanged state.
        EXPECT_EQ(unsaved_mark(), QString::fromUtf8(core::DIRTY_INDICATOR_SAVED.text));
        stop();
    }
}

// Shows that the first tick fills in defaults only into empty entries, and that the entries then
// follow the switch.
TEST_F(NoticesTabTest, TheFirstTickWithEmptyEntriesFillsInTenAndOne) {
    start_with();
    // With no file, the switch starts off and every entry empty, so this first click fills in 10
    // and 1.
    notices_switch()->click();
    EXPECT_EQ(leads(), leads({"10", "1", ""}));
    EXPECT_TRUE(lead(1)->isEnabled());
    // Unticked, the entries keep their values and cannot be edited; ticked again, they come back as they
    // were.
    type_into(1, "20");
    notices_switch()->click();
    EXPECT_FALSE(lead(1)->isEnabled());
    EXPECT_EQ(leads(), leads({"20", "1", ""}));
    notices_switch()->click();
    EXPECT_EQ(leads(), leads({"20", "1", ""}));
    stop();

    // Entries already filled are never replaced.
    start_with(R"({"version": 1, "enabled": false, "lead_minutes": [30]})");
    // Switched off with 30 in the first entry: ticking adds no defaults, although the second and
    // third entries are empty.
    notices_switch()->click();
    EXPECT_EQ(leads(), leads({"30", "", ""}));
}

// Each case gives a starting file and one edit on the card. Every edit must mark the model changed
// and switch the mark to DIRTY_INDICATOR_CHANGED's text.
TEST_F(NoticesTabTest, EveryEditOfTheCardMarksTheSettingsUnsaved) {
    const struct {
        const char* what;
        const char* file;
        std::function<void()> edit;
    } cases[] = {
        {"ticking the switch", "", [this] { notices_switch()->click(); }},
        {"unticking it", R"({"version": 1, "enabled": true, "lead_minutes": [10]})",
         [this] { notices_switch()->click(); }},
        {"typing a minute", R"({"version": 1, "enabled": true, "lead_minutes": [10]})",
         [this] { QTest::keyClicks(lead(2), "5"); }},
        {"deleting one", R"({"version": 1, "enabled": true, "lead_minutes": [10]})",
         [this] {
             // Moves the cursor to the end without selecting, so the Backspace removes the last
             // digit of "10" and leaves "1".
             lead(1)->end(false);
             QTest::keyClick(lead(1), Qt::Key_Backspace);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_with(c.file);
        // A fresh start must be unchanged, so the change seen afterwards comes from the edit
        // alone.
        ASSERT_FALSE(app->model().changed());
        c.edit();
        EXPECT_TRUE(app->model().changed());
        EXPECT_EQ(unsaved_mark(), QString::fromUtf8(core::DIRTY_INDICATOR_CHANGED.text));
        stop();
    }
}

// Each keystroke is kept only if the text stays a whole number from 1 to 60. In "61", the "6" is
// kept and the "1" refused; in "1.5", the "." is refused and "5" makes "15". "-" and a lone "0"
// are refused, and so is the leading space.
TEST_F(NoticesTabTest, AMinuteEntryTakesOnlyKeystrokesThatLeaveAWholeNumberFrom1To60) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0", ""},   {"61", "6"},   {"60", "60"}, {"1", "1"},  {"abc", ""},
        {"-5", "5"}, {"1.5", "15"}, {"99", "9"},  {" 7", "7"},
    };
    // Switched on with no lead times, so all three entries are editable and empty.
    start_with(R"({"version": 1, "enabled": true, "lead_minutes": []})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // type_into replaces what the entry held, as the expected results rely on; otherwise "1"
        // after "60" would be refused as 601.
        type_into(3, c.typed);
        EXPECT_EQ(lead(3)->text().toStdString(), c.shown);
    }
}

// The try-out shows a notice at once as a rule window would, with the largest lead time entered (10 when
// none) and the lock action chosen now, saved or not; it closes 20 s later.
TEST_F(NoticesTabTest, TheTryOutShowsANoticeForTwentySeconds) {
    // Each case gives a file, a step run after the start but before the try-out, and the notice's
    // two expected texts. In the third case, 45 typed but unsaved beats the saved 5, giving 12:45,
    // and the unsaved sleep action changes the detail. With no lead time at all, 10 is used.
    const struct {
        const char* what;
        const char* file;
        std::function<void()> prepare;
        const char* headline;
        const char* detail;
    } cases[] = {
        {"the saved lead times", R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})", [] {},
         "あと10分でPCの利用時間が終わります", "12:10からの制限のため、PCをロックします"},
        {"no lead time, switched off", "", [] {}, "あと10分でPCの利用時間が終わります",
         "12:10からの制限のため、PCをロックします"},
        {"the largest entered, an unsaved sleep", R"({"version": 1, "enabled": true, "lead_minutes": [5]})",
         [this] {
             QTest::keyClicks(lead(3), "45");
             window->findChild<QRadioButton*>("action_sleep")->click();
         },
         "あと45分でPCの利用時間が終わります", "12:45からの制限のため、スリープします"},
        {"switched off, its lead time used", R"({"version": 1, "enabled": false, "lead_minutes": [3]})",
         [] {}, "あと3分でPCの利用時間が終わります", "12:03からの制限のため、PCをロックします"},
    };
    // The fixture's clock is taken as noon here, which the expected 12:xx times rely on.
    const core::LocalDateTime noon = time.now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Jumps by the difference back to noon, since the previous case has advanced the clock 20
        // seconds.
        time.jump_clock(noon - time.now());  // each case at noon
        start_with(c.file);
        c.prepare();
        // Taken after prepare, because the third case's typing has already marked the model
        // changed.
        const bool changed_before = app->model().changed();
        ASSERT_EQ(open_notice(), nullptr);
        window->findChild<QPushButton*>("try_notice")->click();
        // A QPointer clears itself when the window is deleted, which the check after the timeout
        // uses.
        QPointer<core_widgets::NoticeWindow> notice = open_notice();
        ASSERT_FALSE(notice.isNull());
        EXPECT_EQ(notice->headline_label()->text().toStdString(), c.headline);
        EXPECT_EQ(notice->detail_label()->text().toStdString(), c.detail);
        EXPECT_EQ(app->model().changed(), changed_before) << "a try-out changes no setting";

        // 19 999 ms: still open. One more millisecond makes exactly 20 s, and it closes.
        time.advance(19'999ms);
        EXPECT_EQ(open_notice(), notice.data());
        time.advance(1ms);
        EXPECT_EQ(open_notice(), nullptr);
        // The window is deleted, not merely hidden.
        EXPECT_TRUE(notice.isNull());
        stop();
    }
}

// Shows that a second try-out deletes the first notice, and that the second keeps its own
// 20-second timer.
TEST_F(NoticesTabTest, ATryOutReplacesTheOneStillOpen) {
    start_with(R"({"version": 1, "enabled": true, "lead_minutes": [10]})");
    QPushButton* try_out = window->findChild<QPushButton*>("try_notice");
    try_out->click();
    QPointer<core_widgets::NoticeWindow> first = open_notice();
    // 15 s into the first notice's 20 s.
    time.advance(15s);
    // A new lead time, so the second notice's texts differ from the first's.
    type_into(1, "20");
    try_out->click();
    core_widgets::NoticeWindow* second = open_notice();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->headline_label()->text(), QStringLiteral("あと20分でPCの利用時間が終わります"));
    EXPECT_EQ(second->detail_label()->text(), QStringLiteral("12:20からの制限のため、PCをロックします"));
    // 34 s after the first notice opened, so the first notice's 20 s has passed without closing
    // the second one.
    time.advance(19s);
    EXPECT_EQ(open_notice(), second) << "its own twenty seconds";
    time.advance(1s);
    EXPECT_EQ(open_notice(), nullptr);
}

}  // namespace
