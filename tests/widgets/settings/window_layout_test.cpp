// The settings window and its custom action dialog laid out with the programs' look and the fonts at hand:
// the window fits the screen's work area, every text is shown whole, the basic tab's columns stay equal
// and the rule list's header stays in place.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QWindow>
#include <cstdlib>

#include "settings/dialogs/custom_action_dialog.h"
#include "settings/window/window_fit.h"
#include "support/widgets/mirevane_fixture.h"
#include "support/widgets/rules_tab_fixture.h"
#include "support/widgets/scripted_prompts.h"

namespace {

using settings::fit_into_work_area;
using settings::WindowFit;

// `part`'s rectangle in `outer`'s coordinates.
QRect rect_in(const QWidget* part, const QWidget* outer) {
    return {part->mapTo(outer, QPoint(0, 0)), part->size()};
}

// Every line of the label is shown: it is as tall as its text needs at its width, and as wide as an
// unwrapped text needs.
void expect_whole_text(const QLabel* label) {
    SCOPED_TRACE(label->text().toStdString());
    const int needed_height =
        label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    EXPECT_GE(label->height(), needed_height);
    if (!label->wordWrap()) {
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
}

TEST(WindowFit, TheWantedSizeWhereItFitsElseTheWorkAreaBesideTheFrame) {
    const QSize wanted(1020, 720);
    const QSize minimum(960, 650);
    const QMargins windows_frame(8, 31, 8, 8);
    const struct {
        const char* what;
        QRect work_area;
        QMargins frame;
        std::optional<QPoint> placed;
        WindowFit fit;
    } cases[] = {
        {"1920 × 1080 at 100 %: wanted size, centred",
         QRect(0, 0, 1920, 1040),
         windows_frame,
         std::nullopt,
         {QSize(1020, 720), QSize(960, 650), QPoint(442, 140)}},
        {"1920 × 1080 at 150 % (1280 × 688 logical): lower, minimum too",
         QRect(0, 0, 1280, 688),
         QMargins(5, 30, 5, 5),
         std::nullopt,
         {QSize(1020, 653), QSize(960, 650), QPoint(125, 0)}},
        {"1366 × 768 at 100 %",
         QRect(0, 0, 1366, 728),
         windows_frame,
         std::nullopt,
         {QSize(1020, 689), QSize(960, 650), QPoint(165, 0)}},
        {"800 × 600: narrower and lower, and so is the minimum",
         QRect(0, 0, 800, 560),
         windows_frame,
         std::nullopt,
         {QSize(784, 521), QSize(784, 521), QPoint(0, 0)}},
        {"no frame: the whole work area may be used",
         QRect(0, 0, 1024, 600),
         QMargins(),
         std::nullopt,
         {QSize(1020, 600), QSize(960, 600), QPoint(2, 0)}},
        {"a placed window that fits stays",
         QRect(0, 0, 1920, 1040),
         windows_frame,
         QPoint(300, 200),
         {QSize(1020, 720), QSize(960, 650), QPoint(300, 200)}},
        {"a placed window hanging off the bottom right comes back in",
         QRect(0, 0, 1920, 1040),
         windows_frame,
         QPoint(1500, 900),
         {QSize(1020, 720), QSize(960, 650), QPoint(884, 281)}},
        {"a work area beside a task bar on the left, a window left of it",
         QRect(48, 0, 1872, 1080),
         windows_frame,
         QPoint(-200, -20),
         {QSize(1020, 720), QSize(960, 650), QPoint(48, 0)}},
        {"a second screen right of the first",
         QRect(1920, 0, 1280, 688),
         windows_frame,
         std::nullopt,
         {QSize(1020, 649), QSize(960, 649), QPoint(2042, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFit fit = fit_into_work_area(wanted, minimum, c.frame, c.work_area, c.placed);
        EXPECT_EQ(fit.size, c.fit.size);
        EXPECT_EQ(fit.minimum, c.fit.minimum);
        EXPECT_EQ(fit.position, c.fit.position);
        const QRect outer(fit.position, fit.size.grownBy(c.frame));
        EXPECT_TRUE(c.work_area.contains(outer)) << "frame included, inside the work area";
    }
}

// Runs on the widget tests' desktop-sized screen and again on a small one (1024 × 600): the window is
// 1020 × 720 where that fits, else no larger than the work area, on start and after a save.
class SettingsWindowFit : public test_support::MirevaneFixture {};

TEST_F(SettingsWindowFit, TheWindowAndItsSaveButtonLieInTheWorkAreaOnStartAndAfterASave) {
    const QRect work_area = QGuiApplication::primaryScreen()->availableGeometry();
    start();
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize expected = QSize(1020, 720).boundedTo(
        work_area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), expected);
        EXPECT_EQ(window->minimumSize(), QSize(960, 650).boundedTo(expected));
        EXPECT_TRUE(work_area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "×" << window->frameGeometry().height();
        QPushButton* save = save_button();
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(window->rect().contains(rect_in(save, window.get()))) << "the save button is shown";
    };
    check("on start");
    // Moved by the user half off the screen, then saved.
    window->move(work_area.right() - 300, work_area.bottom() - 200);
    save_button()->click();
    check("after a save");
}

// The notices tab on the same screens: the window keeps its size, and every text and control of the card is
// shown whole inside it.
TEST_F(SettingsWindowFit, TheNoticesTabShowsItsCardWholeWithoutWideningTheWindow) {
    const QRect work_area = QGuiApplication::primaryScreen()->availableGeometry();
    start();
    const QSize size_on_start = window->size();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size_on_start);
    EXPECT_TRUE(work_area.contains(window->frameGeometry()));
    const QGroupBox* card = window->findChild<QGroupBox*>("notices_box");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());
    const QRect card_place = rect_in(card, window.get());
    EXPECT_TRUE(window->rect().contains(card_place));
    const QList<QLabel*> labels = card->findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 5);
    for (const QLabel* label : labels) {
        expect_whole_text(label);
        EXPECT_TRUE(card_place.contains(rect_in(label, window.get()))) << label->text().toStdString();
    }
    const QList<QWidget*> controls = card->findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(card_place.contains(rect_in(control, window.get())));
        if (qobject_cast<const QAbstractButton*>(control) != nullptr) {
            EXPECT_GE(control->width(), control->sizeHint().width()) << "its text is shown whole";
        }
    }
}

// The records below the notices card on the same screens: the tab's column scrolls inside the window, no
// card is wider than the view, and scrolled to, each card shows its texts, its chart or list and its buttons
// whole inside the window.
TEST_F(SettingsWindowFit, TheNoticesTabsColumnScrollsInsideTheWindowWithEachCardWhole) {
    start();
    const QSize size_on_start = window->size();
    window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size_on_start);
    auto* area = window->findChild<QScrollArea*>("notices_tab_scroll");
    ASSERT_NE(area, nullptr);
    const QRect view = rect_in(area->viewport(), window.get());
    EXPECT_TRUE(window->rect().contains(view));
    EXPECT_LE(area->widget()->width(), area->viewport()->width()) << "nothing to scroll sideways";
    for (const char* name : {"notices_box", "usage_record_box", "events_box"}) {
        SCOPED_TRACE(name);
        auto* card = window->findChild<QGroupBox*>(name);
        ASSERT_NE(card, nullptr);
        EXPECT_LE(card->height(), area->viewport()->height()) << "the whole card fits the view";
        area->ensureWidgetVisible(card, 0, 0);
        QApplication::processEvents();
        const QRect card_place = rect_in(card, window.get());
        EXPECT_TRUE(view.contains(card_place));
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (!label->isVisible()) {
                continue;
            }
            expect_whole_text(label);
            EXPECT_TRUE(card_place.contains(rect_in(label, window.get()))) << label->text().toStdString();
        }
        for (const QWidget* control : card->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->parentWidget() != card) {
                continue;
            }
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(card_place.contains(rect_in(control, window.get())));
            if (qobject_cast<const QAbstractButton*>(control) != nullptr) {
                EXPECT_GE(control->width(), control->sizeHint().width()) << "its text is shown whole";
            }
        }
    }
}

TEST(CustomActionDialogLayout, EveryLineOfEveryTextIsShown) {
    core::SettingsModel model;
    test_support::ScriptedPrompts prompts;
    settings::CustomActionDialog dialog(nullptr, model, prompts);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), 660);
    EXPECT_GE(dialog.height(), 260);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 4);
    for (const QLabel* label : labels) {
        expect_whole_text(label);
        EXPECT_TRUE(dialog.rect().contains(rect_in(label, &dialog))) << label->text().toStdString();
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        EXPECT_TRUE(dialog.rect().contains(rect_in(button, &dialog))) << button->text().toStdString();
    }
    dialog.reject();
}

class BasicTabLayout : public test_support::MirevaneFixture {
  protected:
    // A card of the basic tab (the holiday tab has cards of the same titles).
    QGroupBox* card(const QString& title) const {
        const QWidget* basic_tab = window->findChild<QTabWidget*>("notebook")->widget(0);
        for (QGroupBox* box : basic_tab->findChildren<QGroupBox*>()) {
            if (box->title() == title) {
                return box;
            }
        }
        ADD_FAILURE() << "no card " << title.toStdString();
        return nullptr;
    }
};

TEST_F(BasicTabLayout, TheTwoColumnsStayEqualWithTheLongMissingHolidayFileLine) {
    start();  // a first start: no holiday file
    QApplication::processEvents();
    const auto* status = window->findChild<QLabel*>("basic_holiday_status_label");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->text().startsWith(QStringLiteral("祝日ファイルが見つかりません（")))
        << status->text().toStdString();
    for (const auto& [left, right] :
         {std::pair{"監視", "制限時の動作"}, std::pair{"動作確認", "祝日ファイル"}}) {
        SCOPED_TRACE(left);
        const QGroupBox* left_card = card(QString::fromUtf8(left));
        const QGroupBox* right_card = card(QString::fromUtf8(right));
        ASSERT_TRUE(left_card != nullptr && right_card != nullptr);
        EXPECT_LE(std::abs(left_card->width() - right_card->width()), 1)
            << left_card->width() << " against " << right_card->width();
    }
    expect_whole_text(status);
}

class RuleHeaderPlace : public test_support::RulesTabTest {
  protected:
    // Where the header's titles stand in the tab: the left edge and the width of each, left to right.
    std::vector<std::pair<int, int>> header_titles() {
        QApplication::processEvents();
        std::vector<std::pair<int, int>> result;
        for (const QLabel* title : tab()->findChild<QWidget*>("rule_header")->findChildren<QLabel*>()) {
            const QRect place = rect_in(title, tab());
            result.emplace_back(place.x(), place.width());
        }
        return result;
    }
};

TEST_F(RuleHeaderPlace, TheHeaderStaysInPlaceWhateverTheNumberOfRules) {
    start_with_rules("");
    const std::vector<std::pair<int, int>> empty = header_titles();
    ASSERT_EQ(empty.size(), 4u);
    start_with_rules("ABC");
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(header_titles(), empty) << "with three rules";
    // A rule added to the empty list leaves it too.
    start_with_rules("");
    click("add_rule");
    EXPECT_EQ(header_titles(), empty) << "with an added rule";
}

}  // namespace
