#include <gtest/gtest.h>

#include <functional>

#include "core/settings/settings_validation.h"

namespace {

using core::EditableSettings;

const std::string COUNTDOWN_MESSAGE = "カウントダウン終了までの秒数は5〜300秒で入力してください。";
const std::string CUSTOM_MESSAGE = "指定動作で実行するファイルまたはコマンドを設定してください。";

std::string allowance_message(const std::string& day) {
    return day +
           "の利用可能時間は1〜1439分で入力してください。\n24時間使える設定にする場合は、この設定を無効にして"
           "ください。";
}

core::EditableRule rule(const std::string& name, const std::string& start_hour) {
    core::EditableRule result;
    result.name = name;
    result.start_hour = start_hour;
    return result;
}

TEST(SettingsValidation, EachCheckAsATable) {
    struct Case {
        const char* what;
        std::function<void(EditableSettings&)> change;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"defaults pass", [](EditableSettings&) {}, std::nullopt},
        {"countdown empty", [](EditableSettings& m) { m.countdown_seconds = ""; }, COUNTDOWN_MESSAGE},
        {"countdown 4", [](EditableSettings& m) { m.countdown_seconds = "4"; }, COUNTDOWN_MESSAGE},
        {"countdown 5", [](EditableSettings& m) { m.countdown_seconds = "5"; }, std::nullopt},
        {"countdown 300", [](EditableSettings& m) { m.countdown_seconds = "300"; }, std::nullopt},
        {"countdown 301", [](EditableSettings& m) { m.countdown_seconds = "301"; }, COUNTDOWN_MESSAGE},
        {"countdown not a number", [](EditableSettings& m) { m.countdown_seconds = "1x"; },
         COUNTDOWN_MESSAGE},
        {"countdown with blanks", [](EditableSettings& m) { m.countdown_seconds = " 30 "; }, std::nullopt},
        {"custom target of blanks",
         [](EditableSettings& m) {
             m.lock_action.action_type = "custom";
             m.lock_action.custom_target = " \u3000 ";
         },
         CUSTOM_MESSAGE},
        {"custom target set",
         [](EditableSettings& m) {
             m.lock_action.action_type = "custom";
             m.lock_action.custom_target = "notepad.exe";
         },
         std::nullopt},
        {"blank target of another action",
         [](EditableSettings& m) {
             m.lock_action.action_type = "sleep";
             m.lock_action.custom_target = " ";
         },
         std::nullopt},
        {"allowance on, Sunday and Monday empty: Sunday only",
         [](EditableSettings& m) {
             m.available_time_enabled = true;
             m.minutes_by_day[0] = "";
             m.minutes_by_day[1] = "";
         },
         allowance_message("日")},
        {"allowance on, holiday 1440",
         [](EditableSettings& m) {
             m.available_time_enabled = true;
             m.minutes_by_day[7] = "1440";
         },
         allowance_message("祝")},
        {"allowance on, 1 and 1439 pass",
         [](EditableSettings& m) {
             m.available_time_enabled = true;
             m.minutes_by_day[2] = "1";
             m.minutes_by_day[3] = " 1439 ";
         },
         std::nullopt},
        {"allowance off, texts empty", [](EditableSettings& m) { m.minutes_by_day.fill(""); }, std::nullopt},
        {"rule time empty",
         [](EditableSettings& m) {
             m.rules = {rule("朝", "07"), rule("夜", "")};
         },
         "ルール設定に不正な時刻入力があります: 夜"},
        {"rule time not a number", [](EditableSettings& m) { m.rules = {rule("朝", "7時")}; },
         "ルール設定に不正な時刻入力があります: 朝"},
        {"rule time of one digit", [](EditableSettings& m) { m.rules = {rule("朝", "7")}; }, std::nullopt},
    };
    for (const auto& c : cases) {
        EditableSettings model;
        c.change(model);
        EXPECT_EQ(core::first_validation_failure(model), c.message) << c.what;
    }
}

TEST(SettingsValidation, OnlyTheFirstFaultIsReportedInTheFixedOrder) {
    EditableSettings model;
    model.rules = {rule("朝", "")};
    model.countdown_seconds = "";
    model.lock_action.action_type = "custom";
    model.available_time_enabled = true;
    model.minutes_by_day[4] = "0";
    const std::optional<std::string> expected[] = {"ルール設定に不正な時刻入力があります: 朝",
                                                   COUNTDOWN_MESSAGE, CUSTOM_MESSAGE,
                                                   allowance_message("木")};
    for (const auto& message : expected) {
        EXPECT_EQ(core::first_validation_failure(model), message);
        // Mend the fault just reported; the next one comes up.
        if (!model.rules.empty()) {
            model.rules.clear();
        } else if (model.countdown_seconds.empty()) {
            model.countdown_seconds = "15";
        } else if (model.lock_action.action_type == "custom") {
            model.lock_action.action_type = "lock";
        } else {
            model.minutes_by_day[4] = "60";
        }
    }
    EXPECT_EQ(core::first_validation_failure(model), std::nullopt);
}

}  // namespace
