/*
 * Tests the password prompt of both programs through show_auth_dialog, which opens the dialog and
 * only returns its answer once it closes. Each test therefore hands script a list of steps before
 * it calls ask or show_auth_dialog, and the steps act on the open dialog in turn. Every TEST_P
 * runs once per variant. The AuthDialogVariants tests cover what differs between settings_program
 * and monitor: Enter on a focused button, when the stored hash is read, and the gap between the
 * buttons. Timing is driven either by the shared QtTimers or by a VirtualTime the test advances by
 * hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "core/handoff/password_store.h"
#include "support/core/virtual_time.h"
#include "support/widgets/dialog_script.h"
#include "widgets/auth_dialog.h"
#include "widgets/look.h"
#include "widgets/qt_timers.h"

namespace {

using core_widgets::AuthDialog;

// The dialog's own timers run on the real event loop: its tests drive it through its nested loop.
core_widgets::QtTimers timers;
using core_widgets::AuthDialogVariant;

// SHA-256 of "secret", the older stored form.
const std::string SECRET = "2bb1b87d13acad6621975845e70f331de99e587ba9d7a8235e210fccde5a0411";

// Must be called before the dialog opens, because the opening call blocks until the dialog closes;
// the steps then receive the shown dialog one after another, in list order.
void script(std::vector<std::function<void(AuthDialog&)>> steps) {
    test_support::script_dialog<AuthDialog>(std::move(steps));
}

// These find the dialog's parts by object name and return nullptr when no child has that name.
QLineEdit* entry(AuthDialog& dialog) {
    return dialog.findChild<QLineEdit*>("password_entry");
}
QPushButton* button(AuthDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}
// Sends one key event per character to the entry, so the text takes the same path as typing on a
// keyboard.
void type(AuthDialog& dialog, const QString& text) {
    QTest::keyClicks(entry(dialog), text);
}

// parent is the owner given to every dialog of a test and lives as long as that test; GetParam
// supplies the variant.
class AuthDialogTest : public testing::TestWithParam<AuthDialogVariant> {
  protected:
    // The getter returns the captured copy, so the stored hash cannot change while the dialog is
    // open; an empty hash stands for no password, which answers yes at once.
    bool ask(const std::string& hash) {
        return core_widgets::show_auth_dialog(
            &parent, "メッセージ", GetParam(), [hash] { return hash; }, timers);
    }
    QWidget parent;
};

TEST_P(AuthDialogTest, WithoutAPasswordNothingIsShownAndTheAnswerIsYes) {
    bool shown = false;
    // The zero-delay timer would fire inside the nested loop of any shown modal dialog; with no
    // password none is shown, so the flag is still false after processEvents finally runs the
    // timer.
    QTimer::singleShot(0, [&] { shown = QApplication::activeModalWidget() != nullptr; });
    EXPECT_TRUE(ask(""));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_P(AuthDialogTest, AWrongPasswordKeepsItOpenThenTheRightOneSucceeds) {
    QString error_text;
    QColor error_colour;
    QString entry_after;
    bool still_open = false;
    // The first step sees the freshly shown dialog; the second runs after the wrong attempt. It
    // records the error text, its colour, the cleared entry and visibility, and these are only
    // asserted after ask returns.
    script({[](AuthDialog& d) {
                EXPECT_EQ(d.windowTitle(), "パスワード認証");
                EXPECT_EQ(d.findChild<QLabel*>("auth_message")->text(), "メッセージ");
                EXPECT_EQ(d.size(), QSize(340, 180));
                EXPECT_EQ(entry(d)->echoMode(), QLineEdit::Password);
                type(d, "wrong");
                button(d, "auth_ok")->click();
            },
            [&](AuthDialog& d) {
                auto* error = d.findChild<QLabel*>("auth_error");
                error_text = error->text();
                error_colour = error->palette().color(QPalette::WindowText);
                entry_after = entry(d)->text();
                still_open = d.isVisible();
                button(d, "auth_ok")->click();  // an empty entry is a wrong password too
                type(d, "secret");
                button(d, "auth_ok")->click();
            }});
    EXPECT_TRUE(ask(SECRET));
    EXPECT_EQ(error_text, "パスワードが違います。");
    EXPECT_EQ(error_colour, QColor(Qt::red));
    EXPECT_EQ(entry_after, "");
    EXPECT_TRUE(still_open);
}

// The program keeps a record of wrong passwords: each wrong attempt is told, with the dialog's variant; the
// right one is not.
TEST_P(AuthDialogTest, EachWrongPasswordIsToldToTheProgramsListener) {
    std::vector<AuthDialogVariant> told;
    // Each refused attempt calls the listener with the running variant; the accepted one does not.
    core_widgets::set_wrong_password_listener([&](AuthDialogVariant variant) { told.push_back(variant); });
    script({[](AuthDialog& d) {
        type(d, "wrong");
        button(d, "auth_ok")->click();
        type(d, "again");
        button(d, "auth_ok")->click();
        type(d, "secret");
        button(d, "auth_ok")->click();
    }});
    EXPECT_TRUE(ask(SECRET));
    // The listener is process-wide; clearing it keeps later tests from pushing into this test's
    // vector after it is gone.
    core_widgets::set_wrong_password_listener(nullptr);
    // Two wrong attempts give two entries, both the current variant, for example monitor twice in
    // the monitor run.
    EXPECT_EQ(told, std::vector<AuthDialogVariant>(2, GetParam()));
}

TEST_P(AuthDialogTest, CancelAndTheCloseBoxAnswerNo) {
    // The right password is typed but never submitted, so both Cancel and closing the window
    // answer false.
    script({[](AuthDialog& d) {
        type(d, "secret");
        button(d, "auth_cancel")->click();
    }});
    EXPECT_FALSE(ask(SECRET));
    script({[](AuthDialog& d) {
        type(d, "secret");
        d.close();
    }});
    EXPECT_FALSE(ask(SECRET));
}

TEST_P(AuthDialogTest, EscapeDoesNotCancel) {
    bool open_after_escape = false;
    // The second step records whether the dialog is still shown after Escape, then submits the
    // right password.
    script({[&](AuthDialog& d) { QTest::keyClick(entry(d), Qt::Key_Escape); },
            [&](AuthDialog& d) {
                open_after_escape = d.isVisible();
                type(d, "secret");
                button(d, "auth_ok")->click();
            }});
    EXPECT_TRUE(ask(SECRET));
    EXPECT_TRUE(open_after_escape);
}

TEST_P(AuthDialogTest, EnterInTheEntryAuthenticates) {
    script({[](AuthDialog& d) {
        type(d, "secret");
        // Return in the entry submits like the OK button, so no click is needed for ask to return
        // true.
        QTest::keyClick(entry(d), Qt::Key_Return);
    }});
    EXPECT_TRUE(ask(SECRET));
}

TEST_P(AuthDialogTest, ANewValueVerifies) {
    // make_password_value builds the newer stored form, called here with 1000 as its second
    // argument; the dialog must verify this form as well as the older SECRET.
    const std::string value = core::make_password_value("秘密", 1000).value();
    script({[](AuthDialog& d) {
        entry(d)->insert("秘密");  // QTest types ASCII only
        button(d, "auth_ok")->click();
    }});
    EXPECT_TRUE(ask(value));
}

// The hook is the last argument of show_auth_dialog. Only an accepted password over the older form
// calls it, once, while a cancel or a value already in the newer form leaves it uncalled.
TEST_P(AuthDialogTest, TheRightPasswordRenewsAnOlderValueThroughTheHookOnly) {
    const std::string current = core::make_password_value("secret", 1000).value();
    const struct {
        const char* what;
        std::string stored;
        bool cancel;
        bool renewed;
    } cases[] = {
        {"older value, wrong then right password", SECRET, false, true},
        {"older value, cancelled", SECRET, true, false},
        {"current value", current, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> renewals;
        script({[](AuthDialog& d) {
                    type(d, "wrong");
                    button(d, "auth_ok")->click();
                },
                [&](AuthDialog& d) {
                    type(d, "secret");
                    button(d, c.cancel ? "auth_cancel" : "auth_ok")->click();
                }});
        const std::string stored = c.stored;
        EXPECT_EQ(core_widgets::show_auth_dialog(
                      &parent, "メッセージ", GetParam(), [stored] { return stored; }, timers,
                      [&](const std::string& value) { renewals.push_back(value); }),
                  !c.cancel);
        ASSERT_EQ(renewals.size(), c.renewed ? 1u : 0u);
        if (c.renewed) {
            // The renewal is checked by its leading text and by verify_password against the same
            // password, so the hook receives a stored value, not the plain text.
            EXPECT_TRUE(renewals[0].starts_with("pbkdf2-sha256$600000$")) << renewals[0];
            EXPECT_TRUE(core::verify_password("secret", renewals[0]));
        }
    }
}

// The name generator gives readable test names ending in /monitor or /settings_program.
INSTANTIATE_TEST_SUITE_P(BothPrograms, AuthDialogTest,
                         testing::Values(AuthDialogVariant::settings_program, AuthDialogVariant::monitor),
                         [](const auto& info) {
                             return info.param == AuthDialogVariant::monitor ? "monitor" : "settings_program";
                         });

TEST(AuthDialogVariants, EnterOnAFocusedButton) {
    core_widgets::EnterPressesFocusedButton monitor_filter;
    // The filter is installed on the whole application for the monitor call only and removed
    // before the settings call. The same Enter on a focused Cancel then gives false in the monitor
    // and true in the settings program.
    qApp->installEventFilter(&monitor_filter);  // the monitor presses focused buttons with Enter
    QWidget parent;
    const auto press_enter_on_cancel = [](AuthDialog& d) {
        type(d, "secret");
        button(d, "auth_cancel")->setFocus();
        QTest::keyClick(button(d, "auth_cancel"), Qt::Key_Return);
    };
    script({press_enter_on_cancel});
    EXPECT_FALSE(core_widgets::show_auth_dialog(
        &parent, "m", AuthDialogVariant::monitor, [] { return SECRET; }, timers))
        << "in the monitor Enter presses the focused button";
    qApp->removeEventFilter(&monitor_filter);

    script({press_enter_on_cancel});
    EXPECT_TRUE(core_widgets::show_auth_dialog(
        &parent, "m", AuthDialogVariant::settings_program, [] { return SECRET; }, timers))
        << "in the settings program Enter anywhere authenticates";
}

TEST(AuthDialogVariants, WhichHashIsCompared) {
    QWidget parent;
    std::string hash = SECRET;
    // Replaces the stored hash with the one for "new" before the old password is tried. The
    // monitor, which read the hash when the dialog opened, still accepts it; the settings program
    // refuses it and stays open until the cancel step rejects it.
    const auto change_then_try_old = [&](AuthDialog& d) {
        hash = core::sha256_hex("new").value();
        type(d, "secret");
        button(d, "auth_ok")->click();
    };
    const auto cancel = [](AuthDialog& d) { d.reject(); };

    script({change_then_try_old, cancel});
    EXPECT_TRUE(core_widgets::show_auth_dialog(
        &parent, "m", AuthDialogVariant::monitor, [&] { return hash; }, timers))
        << "the monitor compares with the hash of the moment the dialog opened";

    hash = SECRET;
    script({change_then_try_old, cancel});
    EXPECT_FALSE(core_widgets::show_auth_dialog(
        &parent, "m", AuthDialogVariant::settings_program, [&] { return hash; }, timers))
        << "the settings program compares with the hash at each attempt";
}

TEST(AuthDialogVariants, SpaceBesideTheButtons) {
    for (const auto& [variant, gap] :
         {std::pair{AuthDialogVariant::settings_program, 20}, std::pair{AuthDialogVariant::monitor, 10}}) {
        AuthDialog dialog(
            nullptr, "m", variant, [] { return SECRET; }, timers);
        dialog.show();
        QApplication::processEvents();
        // QRect::right is left + width - 1, hence the extra 1. For OK at x 100, width 80, and
        // Cancel at x 200, right is 179 and the gap is 20.
        const int between = button(dialog, "auth_cancel")->geometry().left() -
                            button(dialog, "auth_ok")->geometry().right() - 1;
        EXPECT_EQ(between, gap);
        dialog.reject();
    }
}

TEST(AuthDialogVariants, TopmostForItsFirst300MillisecondsOnly) {
    // VirtualTime replaces the timers here, so the stay-on-top flag can be checked at exactly 299
    // ms and 300 ms without waiting.
    test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
    AuthDialog dialog(
        nullptr, "m", AuthDialogVariant::monitor, [] { return SECRET; }, time);
    dialog.show();
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_TRUE(dialog.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    time.advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(dialog.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    time.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(dialog.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    dialog.reject();
}

TEST(AuthDialogVariants, AClosedDialogLeavesNoTimerBehind) {
    test_support::VirtualTime time(core::make_local_date_time(2026, 12, 14, 12, 0));
    {
        AuthDialog dialog(
            nullptr, "m", AuthDialogVariant::monitor, [] { return SECRET; }, time);
        dialog.show();
        // The shown monitor dialog holds two pending virtual timers; destroying it at the end of
        // the block must cancel both.
        EXPECT_EQ(time.pending_count(), 2u);
    }
    EXPECT_EQ(time.pending_count(), 0u);
}

TEST(AuthDialogPlacement, OverAShownParentOrOnTheScreenAndNeverNegative) {
    using core_widgets::auth_dialog_position;
    // The points follow from a 340 × 180 dialog. Over the rectangle at 710, 398, x is 710 + (500 -
    // 340) / 2 = 790 and y is 398 + 52 = 450. The second call gives the same point, centred on the
    // 1920 × 1080 screen, because that rectangle is itself centred there.
    EXPECT_EQ(auth_dialog_position(true, QRect(710, 398, 500, 285), QSize(1920, 1080)), QPoint(790, 450));
    EXPECT_EQ(auth_dialog_position(false, QRect(710, 398, 500, 285), QSize(1920, 1080)), QPoint(790, 450));
    EXPECT_EQ(auth_dialog_position(false, QRect(), QSize(1366, 768)), QPoint(513, 294));
    // Over a 200 × 100 parent at 0, 0, x would be -70 and y -40, both raised to 0; in the next
    // case y is 30 - 40 = -10, also raised to 0.
    EXPECT_EQ(auth_dialog_position(true, QRect(0, 0, 200, 100), QSize(1920, 1080)), QPoint(0, 0));
    EXPECT_EQ(auth_dialog_position(true, QRect(100, 30, 201, 101), QSize(1920, 1080)), QPoint(30, 0))
        << "(201 - 340) // 2 is -70 by floor division";
}

TEST(AuthDialogPlacement, TheDialogLandsWhereTheFormulaSays) {
    QWidget shown_parent;
    shown_parent.setGeometry(300, 200, 500, 285);
    shown_parent.show();
    QApplication::processEvents();
    QPoint position;
    script({[&](AuthDialog& d) {
        position = d.pos();
        d.reject();
    }});
    core_widgets::show_auth_dialog(
        &shown_parent, "m", AuthDialogVariant::monitor, [] { return SECRET; }, timers);
    const QRect on_screen(shown_parent.mapToGlobal(QPoint(0, 0)), shown_parent.size());
    // The real position is compared with the formula rather than with fixed numbers, because the
    // parent's place on screen depends on the window platform.
    EXPECT_EQ(position, core_widgets::auth_dialog_position(true, on_screen, QSize()));

    // This parent is never shown, so the dialog is placed by the primary screen's size alone.
    QWidget hidden_parent;
    script({[&](AuthDialog& d) {
        position = d.pos();
        d.reject();
    }});
    core_widgets::show_auth_dialog(
        &hidden_parent, "m", AuthDialogVariant::monitor, [] { return SECRET; }, timers);
    EXPECT_EQ(position, core_widgets::auth_dialog_position(false, QRect(),
                                                           QApplication::primaryScreen()->geometry().size()));
}

}  // namespace
