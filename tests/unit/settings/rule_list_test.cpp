#include <gtest/gtest.h>

#include "core/settings/rule_list.h"
#include "core/settings/status_summary.h"

namespace {

// Rules named "A", "B", ... so that a test can read the order back.
std::vector<core::EditableRule> named(std::string_view names) {
    std::vector<core::EditableRule> rules;
    for (const char name : names) {
        core::EditableRule rule;
        rule.name = std::string(1, name);
        rules.push_back(rule);
    }
    return rules;
}

std::string order(const std::vector<core::EditableRule>& rules) {
    std::string result;
    for (const auto& rule : rules) {
        result += rule.name;
    }
    return result;
}

TEST(RuleList, AnAddedRuleIsNumberedOnePastTheCountAndCoversEveryNightFromTenToFive) {
    std::vector<core::EditableRule> rules = named("ABC");
    EXPECT_EQ(core::add_new_rule(rules), 3u);
    ASSERT_EQ(rules.size(), 4u);
    const core::EditableRule& added = rules.back();
    EXPECT_EQ(added.id, 4);
    EXPECT_EQ(added.name, "ルール 4");
    EXPECT_TRUE(added.active);
    EXPECT_EQ(added.start_hour + ":" + added.start_minute + "-" + added.end_hour + ":" + added.end_minute,
              "22:00-05:00");
    for (std::size_t day = 0; day < core::DAY_KEY_COUNT; ++day) {
        EXPECT_TRUE(added.days[day]) << day;
    }
    // After a deletion the count repeats an earlier number: nothing depends on ids or names being unique.
    rules.erase(rules.begin());
    core::add_new_rule(rules);
    EXPECT_EQ(rules.back().name, "ルール 4");
    EXPECT_EQ(rules[2].name, "ルール 4");
}

TEST(RuleList, DeletingKeepsTheSameRuleSelectedOrNone) {
    struct Case {
        const char* what;
        std::size_t deleted;
        core::RuleSelection selected;
        std::string left;
        core::RuleSelection selected_after;
    };
    const Case cases[] = {
        {"the selected rule: none selected", 1, 1, "ACD", std::nullopt},
        {"one above the selected: the index follows", 0, 2, "BCD", 1},
        {"one below the selected: unchanged", 3, 1, "ABC", 1},
        {"nothing selected", 2, std::nullopt, "ABD", std::nullopt},
        {"the last rule while it is selected", 3, 3, "ABC", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<core::EditableRule> rules = named("ABCD");
        EXPECT_EQ(core::delete_single_rule(rules, c.deleted, c.selected), c.selected_after);
        EXPECT_EQ(order(rules), c.left);
    }
}

TEST(RuleList, MovingSwapsWithTheNeighbourOrWarnsAndChangesNothing) {
    struct Case {
        const char* what;
        std::string rules;
        core::RuleSelection selected;
        int direction;
        std::string order_after;
        core::RuleSelection selected_after;  // none: a warning
        std::string warning;
    };
    const Case cases[] = {
        {"up", "ABC", 1, -1, "BAC", 0, ""},
        {"down", "ABC", 1, +1, "ACB", 2, ""},
        {"down from the first", "ABC", 0, +1, "BAC", 1, ""},
        {"nothing selected", "ABC", std::nullopt, -1, "ABC", std::nullopt,
         "移動するルールを選択してください。"},
        {"empty list", "", std::nullopt, +1, "", std::nullopt, "移動するルールを選択してください。"},
        {"the first up", "ABC", 0, -1, "ABC", std::nullopt, "これ以上上に移動できません。"},
        {"the last down", "ABC", 2, +1, "ABC", std::nullopt, "これ以上下に移動できません。"},
        {"a single rule down", "A", 0, +1, "A", std::nullopt, "これ以上下に移動できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<core::EditableRule> rules = named(c.rules);
        const core::Result<std::size_t> moved = core::move_rule(rules, c.selected, c.direction);
        EXPECT_EQ(order(rules), c.order_after);
        if (c.selected_after) {
            ASSERT_TRUE(moved);
            EXPECT_EQ(moved.value(), *c.selected_after);
        } else {
            ASSERT_FALSE(moved);
            EXPECT_EQ(moved.error().message, c.warning);
        }
    }
    EXPECT_EQ(core::MOVE_ERROR_TITLE, "移動エラー");
}

TEST(RuleTabEntries, KeystrokesOfTheTimeAndAllowanceEntries) {
    struct Case {
        const char* text;
        bool hour;
        bool minute;
        bool allowance;
    };
    const Case cases[] = {
        {"", true, true, true},        {"0", true, true, false},       {"7", true, true, true},
        {"07", true, true, true},      {"23", true, true, true},       {"24", false, true, true},
        {"59", false, true, true},     {"60", false, false, true},     {"000", false, false, false},
        {"123", false, false, true},   {"1439", false, false, true},   {"1440", false, false, false},
        {"01439", false, false, true}, {"10000", false, false, false}, {"-1", false, false, false},
        {" 7", false, false, false},   {"７", false, false, false},    {"1a", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::validate_time_input_hour(c.text), c.hour) << "hour '" << c.text << "'";
        EXPECT_EQ(core::validate_time_input_minute(c.text), c.minute) << "minute '" << c.text << "'";
        EXPECT_EQ(core::validate_available_time_input(c.text), c.allowance) << "allowance '" << c.text << "'";
    }
}

}  // namespace
