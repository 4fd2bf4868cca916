#include <gtest/gtest.h>

#include "core/settings/editable_settings.h"
#include "core/settings/monitor_settings.h"
#include "platform/paths.h"
#include "support/core/temp_folder.h"

namespace {

using core::EditableSettings;
using core::Json;
using Status = core::SettingsReadResult::Status;

core::SettingsDocument document_with_one_rule() {
    core::SettingsDocument document;
    document.holiday_file = "C:\\Users\\taro\\AppData\\Local\\Mirevane\\syukujitsu.csv";
    core::RuleRecord rule;
    rule.id = 1;
    rule.name = "ルール 1";
    rule.active = true;
    rule.start_time = "22:00";
    rule.end_time = "05:00";
    rule.days = {false, true, false, false, false, false, false, true};
    document.rules.push_back(rule);
    return document;
}

TEST(SettingsWriter, WritesTheExactDocumentForm) {
    const std::string expected =
        "{\r\n"
        "    \"auto_start\": true,\r\n"
        "    \"holiday_file\": \"C:\\\\Users\\\\taro\\\\AppData\\\\Local\\\\Mirevane\\\\syukujitsu.csv\",\r\n"
        "    \"countdown_seconds\": 15,\r\n"
        "    \"login_grace_enabled\": false,\r\n"
        "    \"login_grace_seconds\": 60,\r\n"
        "    \"available_time\": {\r\n"
        "        \"enabled\": false,\r\n"
        "        \"minutes_by_day\": {\r\n"
        "            \"sun\": 60,\r\n"
        "            \"mon\": 60,\r\n"
        "            \"tue\": 60,\r\n"
        "            \"wed\": 60,\r\n"
        "            \"thu\": 60,\r\n"
        "            \"fri\": 60,\r\n"
        "            \"sat\": 60,\r\n"
        "            \"hol\": 60\r\n"
        "        }\r\n"
        "    },\r\n"
        "    \"lock_action\": {\r\n"
        "        \"action_type\": \"lock\",\r\n"
        "        \"custom_target\": \"\",\r\n"
        "        \"custom_arguments\": \"\"\r\n"
        "    },\r\n"
        "    \"rules\": [\r\n"
        "        {\r\n"
        "            \"id\": 1,\r\n"
        "            \"name\": \"ルール 1\",\r\n"
        "            \"active\": true,\r\n"
        "            \"start_time\": \"22:00\",\r\n"
        "            \"end_time\": \"05:00\",\r\n"
        "            \"days\": {\r\n"
        "                \"sun\": false,\r\n"
        "                \"mon\": true,\r\n"
        "                \"tue\": false,\r\n"
        "                \"wed\": false,\r\n"
        "                \"thu\": false,\r\n"
        "                \"fri\": false,\r\n"
        "                \"sat\": false,\r\n"
        "                \"hol\": true\r\n"
        "            }\r\n"
        "        }\r\n"
        "    ]\r\n"
        "}";
    EXPECT_EQ(core::write_settings_document(document_with_one_rule()), expected);
}

TEST(SettingsWriter, AnEmptyRuleListIsWrittenAsBrackets) {
    const std::string text = core::write_settings_document(core::SettingsDocument{});
    EXPECT_NE(text.find("    \"rules\": []\r\n}"), std::string::npos);
    EXPECT_EQ(text.back(), '}');
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
}

TEST(SettingsWriter, EscapesWhatJsonRequiresAndNothingElse) {
    core::SettingsDocument document;
    document.lock_action.custom_target = "C:\\Tools\\\"quoted\"\ttab\x01 日本語";
    const std::string text = core::write_settings_document(document);
    EXPECT_NE(text.find(R"("custom_target": "C:\\Tools\\\"quoted\"\ttab\u0001 日本語")"), std::string::npos)
        << text;
}

TEST(SettingsWriter, ReadBackAndWrittenAgainGivesTheSameBytes) {
    const std::string first = core::write_settings_document(document_with_one_rule());
    EditableSettings model;
    ASSERT_EQ(core::read_editable_settings_text(first, model).status, Status::read);
    EXPECT_EQ(core::write_settings_document(core::convert_settings_to_data(model).value()), first);
}

TEST(SettingsWriter, SavesThroughATemporaryFileAndReplacesTheDocument) {
    test_support::TempFolder folder;
    const auto path = folder.write("Mirevane.json", "old content that is longer than nothing");
    const auto saved = core::save_settings_document(path, document_with_one_rule());
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(test_support::read_bytes(path), core::write_settings_document(document_with_one_rule()));
    EXPECT_FALSE(std::filesystem::exists(folder / "Mirevane.json.tmp"));
}

TEST(SettingsWriter, AFolderThatCannotBeWrittenIsReportedAndLeavesNoDocument) {
    test_support::TempFolder folder;
    const auto saved = core::save_settings_document(folder / "missing-folder/Mirevane.json", {});
    ASSERT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().message.empty());
}

TEST(SettingsWriter, ADocumentLargerThanTheReadersTakeIsNotWritten) {
    // Rules up to the readers' limit to the byte: the last rule's name takes up what is left.
    core::SettingsDocument document = document_with_one_rule();
    const std::size_t one_rule = core::write_settings_document(document).size();
    document.rules.push_back(document.rules.front());
    const std::size_t per_rule = core::write_settings_document(document).size() - one_rule;
    document.rules.resize((core::SETTINGS_DOCUMENT_MAX_BYTES - one_rule) / per_rule, document.rules.front());
    document.rules.back().name +=
        std::string(core::SETTINGS_DOCUMENT_MAX_BYTES - core::write_settings_document(document).size(), 'x');
    ASSERT_EQ(core::write_settings_document(document).size(), core::SETTINGS_DOCUMENT_MAX_BYTES);

    test_support::TempFolder folder;
    const auto path = folder.write("Mirevane.json", "previous");
    ASSERT_TRUE(core::save_settings_document(path, document).ok()) << "exactly the limit is still taken";
    core::MonitorSettings settings;
    ASSERT_EQ(core::read_monitor_settings(path, settings).status, Status::read);
    EXPECT_EQ(settings.rules.size(), document.rules.size());

    const std::string at_the_limit = test_support::read_bytes(path);
    document.rules.back().name += "x";
    const auto refused = core::save_settings_document(path, document);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message,
              "設定が大きすぎます（1048577バイト。読み込める上限は1048576バイトです）。ルールの数を減らしてく"
              "ださい。");
    EXPECT_EQ(test_support::read_bytes(path), at_the_limit) << "the previous document stays";
    EXPECT_FALSE(std::filesystem::exists(folder / "Mirevane.json.tmp"));
}

TEST(EditableSettingsReader, FillsTheModelWithEveryConversion) {
    EditableSettings model;
    const Json document = {
        {"auto_start", false},
        {"holiday_file", "D:\\h.csv"},
        {"countdown_seconds", 1000},
        {"login_grace_minutes", 3},
        {"lock_action", {{"action_type", "custom"}, {"custom_target", " notepad.exe "}}},
        {"available_time", {{"enabled", "yes"}, {"minutes_per_day", 90}, {"minutes_by_day", {{"sat", 120}}}}},
        {"rules", Json::array({{{"id", 3},
                                {"name", "夜"},
                                {"start_time", "22:00:30"},
                                {"end_time", "7:5"},
                                {"days", {{"mon", 1}, {"hol", true}, {"tue", 0}}}},
                               Json::object()})},
    };
    ASSERT_EQ(core::read_editable_settings_text(document.dump(), model).status, Status::read);
    EXPECT_FALSE(model.auto_start);
    EXPECT_EQ(model.holiday_file, "D:\\h.csv");
    EXPECT_EQ(model.countdown_seconds, "300");
    EXPECT_TRUE(model.login_grace_enabled);
    EXPECT_EQ(model.login_grace_seconds, "180");
    EXPECT_EQ(model.lock_action, (core::LockAction{"custom", " notepad.exe ", ""}));
    EXPECT_TRUE(model.available_time_enabled);
    EXPECT_EQ(model.minutes_by_day[6], "120");
    EXPECT_EQ(model.minutes_by_day[0], "90");

    ASSERT_EQ(model.rules.size(), 2u);
    const core::EditableRule& night = model.rules[0];
    EXPECT_EQ(night.id, 3);
    EXPECT_EQ(night.name, "夜");
    EXPECT_TRUE(night.active) << "a rule without 'active' is shown active";
    EXPECT_EQ(night.start_hour, "22");
    EXPECT_EQ(night.start_minute, "00");
    EXPECT_EQ(night.end_hour, "7");
    EXPECT_EQ(night.end_minute, "5");
    EXPECT_EQ(night.days, (std::array<bool, 8>{false, true, false, false, false, false, false, true}));

    const core::EditableRule& empty = model.rules[1];
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.name, "Unnamed Rule");
    EXPECT_EQ(empty.start_hour, "00");
    EXPECT_EQ(empty.end_minute, "00");
    EXPECT_EQ(empty.days, (std::array<bool, 8>{}));

    const core::SettingsDocument written = core::convert_settings_to_data(model).value();
    EXPECT_EQ(written.rules[0].start_time, "22:00");
    EXPECT_EQ(written.rules[0].end_time, "07:05");
    EXPECT_TRUE(written.rules[0].active);
    EXPECT_EQ(written.lock_action.custom_target, "notepad.exe");
}

TEST(EditableSettingsReader, AFailurePartWayKeepsTheRulesAlreadyAppended) {
    struct Case {
        const char* name;
        Json bad_rule;
    };
    for (const Case& c :
         {Case{"start without colon", {{"start_time", "2200"}}}, Case{"end not a text", {{"end_time", 2200}}},
          Case{"element not an object", "rule"}}) {
        EditableSettings model;
        const Json document = {
            {"countdown_seconds", 20},
            {"rules", Json::array({{{"name", "first"}}, c.bad_rule, {{"name", "third"}}})}};
        const auto result = core::read_editable_settings_text(document.dump(), model);
        EXPECT_EQ(result.status, Status::failed_part_way) << c.name;
        EXPECT_EQ(model.countdown_seconds, "20") << c.name;
        ASSERT_EQ(model.rules.size(), 1u) << c.name;
        EXPECT_EQ(model.rules[0].name, "first") << c.name;
    }
}

TEST(EditableSettingsReader, StepsRunInTheSettingsProgramsOrder) {
    // auto_start and the holiday file come before the countdown: a bad countdown-independent key stops
    // the read after them.
    EditableSettings model;
    const Json document = {{"auto_start", false},
                           {"holiday_file", "x.csv"},
                           {"countdown_seconds", 30},
                           {"login_grace_enabled", "yes"},
                           {"lock_action", {{"action_type", "sleep"}}}};
    EXPECT_EQ(core::read_editable_settings_text(document.dump(), model).status, Status::failed_part_way);
    EXPECT_FALSE(model.auto_start);
    EXPECT_EQ(model.holiday_file, "x.csv");
    EXPECT_EQ(model.countdown_seconds, "30");
    EXPECT_EQ(model.lock_action.action_type, "lock");
}

TEST(EditableSettingsReader, HourAndMinuteTextsAreNotRangeTested) {
    EditableSettings model;
    ASSERT_EQ(core::read_editable_settings_text(
                  R"({"rules": [{"start_time": "25:00", "end_time": "23:99"}]})", model)
                  .status,
              Status::read);
    const auto document = core::convert_settings_to_data(model).value();
    EXPECT_EQ(document.rules[0].start_time, "25:00");
    EXPECT_EQ(document.rules[0].end_time, "23:99");
}

TEST(EditableSettingsReader, LockActionThatIsNotAnObjectKeepsTheDefaults) {
    EditableSettings model;
    ASSERT_EQ(core::read_editable_settings_text(R"({"lock_action": ["sleep"]})", model).status, Status::read);
    EXPECT_EQ(model.lock_action, core::LockAction{});
}

TEST(EditableSettingsReader, MissingAndUnreadableFiles) {
    test_support::TempFolder folder;
    EditableSettings model;
    EXPECT_EQ(core::read_editable_settings(folder / "Mirevane.json", model).status, Status::missing);
    folder.write("Mirevane.json", "{broken");
    const auto result = core::read_editable_settings(folder / "Mirevane.json", model);
    EXPECT_EQ(result.status, Status::unreadable);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(model.rules.empty());

    std::filesystem::remove(folder / "Mirevane.json");
    std::filesystem::create_directory(folder / "Mirevane.json");
    const auto folder_result = core::read_editable_settings(folder / "Mirevane.json", model);
    EXPECT_EQ(folder_result.status, Status::unreadable) << "a folder in place of the document";
    EXPECT_FALSE(folder_result.error.empty());
}

// A document with one rule whose id is `levels` arrays inside each other; the whole document nests
// `levels` + 3 deep.
std::string document_with_nested_id(std::size_t levels) {
    return "{\"countdown_seconds\": 30, \"rules\": [{\"id\": " + std::string(levels, '[') +
           std::string(levels, ']') + "}]}";
}

TEST(EditableSettingsReader, ADocumentNestedTooDeeplyIsUnreadableAndChangesNothing) {
    // 100,000 levels once overflowed the stack; 10,000 were read and written back as 400 MB.
    for (const std::size_t levels : {10'000u, 100'000u}) {
        EditableSettings model;
        const auto result = core::read_editable_settings_text(document_with_nested_id(levels), model);
        EXPECT_EQ(result.status, Status::unreadable) << levels;
        EXPECT_NE(result.error.find("nested more than 64 levels"), std::string::npos) << result.error;
        EXPECT_EQ(model.countdown_seconds, "15") << levels;
        EXPECT_TRUE(model.rules.empty()) << levels;
    }
}

TEST(EditableSettingsReader, NestingUpToSixtyFourLevelsIsReadAndWrittenBack) {
    EditableSettings model;
    ASSERT_EQ(core::read_editable_settings_text(document_with_nested_id(61), model).status, Status::read);
    ASSERT_EQ(model.rules.size(), 1u);
    const std::string written = core::write_settings_document(core::convert_settings_to_data(model).value());
    EditableSettings again;
    EXPECT_EQ(core::read_editable_settings_text(written, again).status, Status::read);
    EXPECT_EQ(again.rules[0].id, model.rules[0].id);

    const auto too_deep = core::read_editable_settings_text(document_with_nested_id(62), again);
    EXPECT_EQ(too_deep.status, Status::unreadable);
    EXPECT_NE(too_deep.error.find("nested more than 64 levels"), std::string::npos) << too_deep.error;
}

TEST(ConvertSettingsToData, ConvertsTheEditedTexts) {
    EditableSettings model;
    model.countdown_seconds = "abc";
    model.login_grace_seconds = " 500 ";
    model.minutes_by_day = {" 90 ", "abc", "5000", "0", "", "-3", "1439", "7"};
    model.lock_action = {"custom", "  \"C:\\t.exe\"  ", "  -x  "};
    core::EditableRule rule;
    rule.start_hour = "7";
    rule.start_minute = "";
    rule.end_hour = "123";
    rule.end_minute = "5";
    model.rules = {rule};

    const auto document = core::convert_settings_to_data(model).value();
    EXPECT_EQ(document.countdown_seconds, 15);
    EXPECT_EQ(document.login_grace_seconds, 500) << "the grace seconds are not clamped when written";
    EXPECT_EQ(document.minutes_by_day, (core::MinutesByDay{90, 60, 1439, 1, 60, 1, 1439, 7}));
    EXPECT_EQ(document.lock_action.custom_target, "\"C:\\t.exe\"");
    EXPECT_EQ(document.lock_action.custom_arguments, "-x");
    EXPECT_EQ(document.rules[0].start_time, "07:00");
    EXPECT_EQ(document.rules[0].end_time, "123:05");
}

TEST(ConvertSettingsToData, HourAndMinuteTextsArePaddedToTwoCharacters) {
    struct Case {
        std::string text;
        std::string padded;
    };
    // Full-width digits, as a Japanese input method types them, are one character of three bytes.
    for (const Case& c :
         {Case{"", "00"}, Case{"5", "05"}, Case{"05", "05"}, Case{"123", "123"}, Case{"５", "0５"},
          Case{"１２", "１２"}, Case{"é", "0é"}, Case{"\U0001F550", "0\U0001F550"}}) {
        EXPECT_EQ(core::pad_time_part(c.text), c.padded) << c.text;
    }
    EditableSettings model;
    core::EditableRule rule;
    rule.start_hour = "７";
    model.rules = {rule};
    EXPECT_EQ(core::convert_settings_to_data(model).value().rules[0].start_time, "0７:00");
}

TEST(ConvertSettingsToData, GraceSecondsThatAreNoWholeNumberRefuseToBuild) {
    for (const std::string text : {"", "abc", "1.5"}) {
        EditableSettings model;
        model.login_grace_seconds = text;
        const auto document = core::convert_settings_to_data(model);
        ASSERT_FALSE(document.ok()) << text;
        EXPECT_EQ(document.error().message, "ログイン猶予の秒数が整数ではありません: '" + text + "'");
    }
}

TEST(ConvertSettingsToData, GraceSecondsAreWrittenExactlyOrRefused) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> written;  // nothing: refused with `message`
        std::string message;
    };
    const Case cases[] = {
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), ""},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), ""},
        {"-0", 0, ""},
        {"9223372036854775808", std::nullopt,
         "ログイン猶予の秒数が扱える範囲を超えています: '9223372036854775808'"},
        {"-9223372036854775809", std::nullopt,
         "ログイン猶予の秒数が扱える範囲を超えています: '-9223372036854775809'"},
        {" 99999999999999999999999 ", std::nullopt,
         "ログイン猶予の秒数が扱える範囲を超えています: ' 99999999999999999999999 '"},
        {"abc", std::nullopt, "ログイン猶予の秒数が整数ではありません: 'abc'"},
    };
    for (const Case& c : cases) {
        EditableSettings model;
        model.login_grace_seconds = c.text;
        const auto document = core::convert_settings_to_data(model);
        ASSERT_EQ(document.ok(), c.written.has_value()) << c.text;
        if (document.ok()) {
            EXPECT_EQ(document.value().login_grace_seconds, c.written) << c.text;
        } else {
            EXPECT_EQ(document.error().message, c.message) << c.text;
        }
    }
}

TEST(ConvertSettingsToData, ClampedFieldsBeyondSixtyFourBitsGiveTheirLimits) {
    // The countdown and the minutes are clamped when written, so a number beyond the 64-bit range ends at
    // the same limit as any other number beyond the field's range.
    EditableSettings model;
    model.countdown_seconds = "99999999999999999999";
    model.minutes_by_day = {
        "99999999999999999999", "-99999999999999999999", "60", "60", "60", "60", "60", "60"};
    const auto document = core::convert_settings_to_data(model).value();
    EXPECT_EQ(document.countdown_seconds, 300);
    EXPECT_EQ(document.minutes_by_day[0], 1439);
    EXPECT_EQ(document.minutes_by_day[1], 1);
    model.countdown_seconds = "-99999999999999999999";
    EXPECT_EQ(core::convert_settings_to_data(model).value().countdown_seconds, 5);
}

}  // namespace

namespace {

TEST(SettingsDocumentFile, WrittenAndReadUnderAFolderWithAJapaneseName) {
    test_support::TempFolder folder;
    const auto japanese = folder / "ユーザー設定" / "Mirevane";
    std::filesystem::create_directories(japanese);
    const auto path = japanese / "Mirevane.json";
    core::SettingsDocument document;
    document.countdown_seconds = 42;
    document.holiday_file = platform::path_to_utf8(japanese / "祝日.csv");
    const auto saved = core::save_settings_document(path, document);
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    const auto replaced = core::save_settings_document(path, document);
    ASSERT_TRUE(replaced.ok()) << "an existing document is replaced: " << replaced.error().message;

    core::MonitorSettings settings;
    ASSERT_EQ(core::read_monitor_settings(path, settings).status, Status::read);
    EXPECT_EQ(settings.countdown, std::chrono::seconds(42));
    EXPECT_EQ(settings.holiday_file, document.holiday_file);
}

}  // namespace
