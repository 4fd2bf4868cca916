// The rules tab of the settings window, driven as a person would: adding, deleting and moving rules with
// the selection following, the time and allowance entries' keystroke checks, the allowance switch, and the
// selection kept across the window's rebuild after a save.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include "support/widgets/rules_tab_fixture.h"

namespace {

using test_support::RulesTabTest;

TEST_F(RulesTabTest, TheListShowsItsHeaderAndOneRowPerRuleBoundToTheModel) {
    // Two rules, named "A" and "B", as names() shows in later tests.
    start_with_rules("AB");
    QStringList header;
    for (const QLabel* label : tab()->findChild<QWidget*>("rule_header")->findChildren<QLabel*>()) {
        header << label->text();
    }
    // The header's label texts, in the order findChildren returns them.
    EXPECT_EQ(header, QStringList({"選択", "有効", "曜日設定", "制限する時間帯（※日またぎ対応）"}));
    ASSERT_EQ(rows().size(), 2);
    // No rule is selected at the start.
    EXPECT_EQ(highlighted(), std::vector<int>{});
    EXPECT_EQ(in_row<QLineEdit>(1, "rule_start_hour")->text(), "21");
    EXPECT_EQ(in_row<QLineEdit>(1, "rule_end_hour")->text(), "06");
    EXPECT_TRUE(in_row<QCheckBox>(1, "rule_day_mon")->isChecked());
    EXPECT_FALSE(in_row<QCheckBox>(1, "rule_day_hol")->isChecked());

    // Ticking a box writes the rule and marks the model.
    in_row<QCheckBox>(1, "rule_day_hol")->click();
    // The holiday box writes days[7] of the rule.
    EXPECT_TRUE(app->model().values().rules[1].days[7]);
    EXPECT_TRUE(app->model().changed());
    EXPECT_EQ(window->findChild<QLabel*>("bottom_status_label")->text(), "⚠ 未保存の変更があります");
    in_row<QCheckBox>(0, "rule_active")->click();
    EXPECT_FALSE(app->model().values().rules[0].active);

    // A click on a row's background selects it, as its radio does.
    QWidget* second = rows().at(1);
    // Clicks near the row's right edge at mid-height, on its background rather than on a control.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() - 4, second->height() / 2));
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    in_row<QRadioButton>(0, "rule_select")->click();
    EXPECT_EQ(highlighted(), std::vector<int>{0});
}

TEST_F(RulesTabTest, AnAddedRuleIsSelectedAndScrolledIntoViewAndTheWheelDoesNotScroll) {
    start_with_rules("ABC");
    click("add_rule");
    // The new rule's name carries its position: the fourth rule.
    EXPECT_EQ(names(), "A,B,C,ルール 4");
    EXPECT_EQ(highlighted(), std::vector<int>{3});
    EXPECT_TRUE(app->model().changed());
    EXPECT_EQ(
        in_row<QLineEdit>(3, "rule_start_hour")->text() + ":" + in_row<QLineEdit>(3, "rule_end_hour")->text(),
        "22:05");
    EXPECT_TRUE(in_row<QCheckBox>(3, "rule_active")->isChecked());

    // Enough rules to fill the list: each new one is scrolled to.
    for (int i = 0; i < 8; ++i) {
        click("add_rule");
        // After each addition, the list is scrolled to the bottom, where the new rule is.
        EXPECT_EQ(scroll_bar()->value(), scroll_bar()->maximum());
    }
    EXPECT_GT(scroll_bar()->maximum(), 0) << "the list overflows";
    EXPECT_EQ(names().substr(names().rfind(',') + 1), "ルール 12");

    // Moves the list to mid-scroll, so a wheel-driven scroll could be seen either way.
    scroll_bar()->setValue(scroll_bar()->maximum() / 2);
    QWidget* viewport = tab()->findChild<QScrollArea*>("rule_list")->viewport();
    const QPoint centre = viewport->rect().center();
    // One wheel notch (-120) down at the viewport's centre; the list must stay where it was.
    QWheelEvent wheel(centre, viewport->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(scroll_bar()->value(), scroll_bar()->maximum() / 2);
}

TEST_F(RulesTabTest, DeletingKeepsTheSelectedRuleOrLeavesNoneSelected) {
    struct Case {
        const char* what;
        int selected;
        int deleted;
        std::string left;
        std::vector<int> highlighted;
    };
    // Deleting the selected rule leaves none selected. Deleting a rule above it shifts the
    // selection from 2 to 1, still on C. Deleting one below leaves it at 0.
    const Case cases[] = {
        {"the selected rule", 1, 1, "A,C", {}},
        {"one above the selected", 2, 0, "B,C", {1}},
        {"one below the selected", 0, 2, "A,B", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_with_rules("ABC");
        in_row<QRadioButton>(c.selected, "rule_select")->click();
        in_row<QPushButton>(c.deleted, "rule_delete")->click();
        EXPECT_TRUE(prompts.shown.empty()) << "no confirmation";
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(rows().size(), 2);
        EXPECT_EQ(highlighted(), c.highlighted);
        EXPECT_TRUE(app->model().changed());
    }
}

TEST_F(RulesTabTest, MovingTakesTheSelectionAlongOrWarnsAndChangesNothing) {
    struct Case {
        const char* what;
        const char* rules;
        int selected;  // -1: none
        const char* button;
        std::string order;
        std::vector<int> highlighted;
        QString warning;  // empty: moved
    };
    // An empty list gives the same warning as no selection. At either end, the selection stays and
    // a warning tells why.
    const Case cases[] = {
        {"up", "ABC", 1, "move_up", "B,A,C", {0}, ""},
        {"down", "ABC", 1, "move_down", "A,C,B", {2}, ""},
        {"nothing selected", "ABC", -1, "move_down", "A,B,C", {}, "移動するルールを選択してください。"},
        {"empty list", "", -1, "move_up", "", {}, "移動するルールを選択してください。"},
        {"the first up", "ABC", 0, "move_up", "A,B,C", {0}, "これ以上上に移動できません。"},
        {"the last down", "ABC", 2, "move_down", "A,B,C", {2}, "これ以上下に移動できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the prompt checks count only this case's prompts.
        prompts = {};
        start_with_rules(c.rules);
        if (c.selected >= 0) {
            in_row<QRadioButton>(c.selected, "rule_select")->click();
        }
        click(c.button);
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(highlighted(), c.highlighted);
        // The model is changed exactly when the rules moved.
        EXPECT_EQ(app->model().changed(), c.warning.isEmpty());
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].kind, "warning");
            // The warning belongs to the main window.
            EXPECT_EQ(prompts.shown[0].owner, "mirevane_main_window");
            EXPECT_EQ(prompts.shown[0].title, "移動エラー");
            EXPECT_EQ(prompts.shown[0].text, c.warning);
        }
    }
}

TEST_F(RulesTabTest, TheEntriesRefuseWhatCannotBeATimeOrAnAllowance) {
    start_with_rules("A");
    // Switches the allowance on, so its entries take keys.
    tab()->findChild<QCheckBox*>("available_time_enabled")->click();
    struct Case {
        const char* entry;
        const char* typed;
        QString shown;
    };
    // Each keystroke that would make an invalid value is refused. The hour "24" keeps "2"; the
    // minute "60" keeps "6"; "123" keeps "12". An allowance of "0" is refused and "1440" keeps
    // "144", while "1439" is accepted.
    const Case cases[] = {
        {"rule_start_hour", "24", "2"},         {"rule_end_hour", "7", "7"},
        {"rule_start_minute", "60", "6"},       {"rule_end_minute", "123", "12"},
        {"available_time_sun", "0", ""},        {"available_time_mon", "1440", "144"},
        {"available_time_hol", "1439", "1439"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* entry = tab()->findChild<QLineEdit*>(c.entry);
        // Select-all then Backspace empties the entry before the typing.
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, c.typed);
        EXPECT_EQ(entry->text(), c.shown);
    }
    const core::EditableSettings& values = app->model().values();
    // The model holds the parts as typed, without zero-padding: "2", not "02".
    EXPECT_EQ(values.rules[0].start_hour + ":" + values.rules[0].start_minute + "-" +
                  values.rules[0].end_hour + ":" + values.rules[0].end_minute,
              "2:6-7:12");
    // minutes_by_day[1] is Monday's entry and [7] the holiday's.
    EXPECT_EQ(values.minutes_by_day[1], "144");
    EXPECT_EQ(values.minutes_by_day[7], "1439");

    // Time parts are saved with two digits each.
    QTest::keyClicks(tab()->findChild<QLineEdit*>("available_time_sun"), "30");
    ASSERT_TRUE(app->save_settings_and_clear_flag());
    const std::string written = test_support::read_bytes(settings_path());
    // The written file pads each part to two digits.
    EXPECT_NE(written.find(R"("start_time": "02:06")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("end_time": "07:12")"), std::string::npos) << written;
}

TEST_F(RulesTabTest, AnEmptyTimePartStopsTheSaveWithTheRulesName) {
    start_with_rules("AB");
    auto* minute = in_row<QLineEdit>(1, "rule_end_minute");
    minute->selectAll();
    QTest::keyClick(minute, Qt::Key_Backspace);
    EXPECT_EQ(app->model().values().rules[1].end_minute, "");
    // The save is refused, and the error names rule B.
    EXPECT_FALSE(app->save_settings_and_clear_flag());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "エラー");
    EXPECT_EQ(prompts.shown[0].text, "ルール設定に不正な時刻入力があります: B");
    // The refused save writes no settings file at all.
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
    EXPECT_TRUE(app->model().changed());
}

TEST_F(RulesTabTest, TheAllowanceEntriesCanBeEditedOnlyWhileTheSwitchIsOn) {
    start_with_rules("");
    auto* enabled = tab()->findChild<QCheckBox*>("available_time_enabled");
    EXPECT_EQ(enabled->text(), "制限時間外の利用可能時間に上限を設ける");
    EXPECT_FALSE(enabled->isChecked());
    // Eight entries match the prefix, one per day plus the holiday.
    const auto entries = tab()->findChildren<QLineEdit*>(QRegularExpression("^available_time_"));
    ASSERT_EQ(entries.size(), 8);
    const auto all_enabled = [&](bool expected) {
        return std::all_of(entries.begin(), entries.end(),
                           [&](const QLineEdit* entry) { return entry->isEnabled() == expected; });
    };
    EXPECT_TRUE(all_enabled(false));
    // A disabled entry takes no keys. The test relies on entries[2] being the entry that
    // minutes_by_day[2] holds.
    QTest::keyClicks(entries[2], "5");
    EXPECT_EQ(entries[2]->text(), "60") << "a disabled entry takes no keys";

    enabled->click();
    EXPECT_TRUE(app->model().values().available_time_enabled);
    EXPECT_TRUE(app->model().changed());
    EXPECT_TRUE(all_enabled(true)) << "at once, before any save";
    entries[2]->selectAll();
    // Typing over the selection replaces "60" with "90".
    QTest::keyClicks(entries[2], "90");
    enabled->click();
    EXPECT_TRUE(all_enabled(false));
    EXPECT_EQ(entries[2]->text(), "90") << "kept while disabled";
    EXPECT_EQ(app->model().values().minutes_by_day[2], "90");
}

TEST_F(RulesTabTest, TheSelectionSurvivesTheRebuildAfterASave) {
    start_with_rules("ABC");
    in_row<QRadioButton>(1, "rule_select")->click();
    // The save rebuilds the window.
    window->findChild<QPushButton*>("save_button")->click();
    EXPECT_TRUE(std::filesystem::exists(settings_path()));
    // Processing the deferred deletes lets the old tab go, so exactly one rules tab remains.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->findChildren<QWidget*>("rules_tab").size(), 1) << "the window was rebuilt";
    // The rebuilt notebook stays on the rules tab, index 1.
    EXPECT_EQ(window->findChild<QTabWidget*>("notebook")->currentIndex(), 1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    // And it still moves with the rules.
    click("move_up");
    EXPECT_EQ(names(), "B,A,C");
    EXPECT_EQ(highlighted(), std::vector<int>{0});
}

}  // namespace
