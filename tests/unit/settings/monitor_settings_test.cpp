#include <gtest/gtest.h>

#include "core/settings/monitor_settings.h"
#include "support/core/temp_folder.h"

namespace {

using core::Json;
using core::MonitorSettings;
using Status = core::SettingsReadResult::Status;

struct Reader {
    MonitorSettings settings;
    std::vector<core::MonitorRule>& rules = settings.rules;

    core::SettingsReadResult read(const Json& document) { return read_text(document.dump()); }
    core::SettingsReadResult read_text(const std::string& text) {
        return core::read_monitor_settings_text(text, settings);
    }
};

// A rule list from an earlier read, to see whether a read replaced it.
const std::vector<core::MonitorRule> PREVIOUS = {{.index = 7, .start_minute = 60, .end_minute = 120}};

struct CountdownCase {
    Json value;
    std::int64_t expected;
};

TEST(MonitorSettingsReader, CountdownSecondsAreConvertedAndClamped) {
    for (const auto& c :
         {CountdownCase{3, 5}, CountdownCase{1000, 300}, CountdownCase{12.7, 12},
          CountdownCase{"not a number", 15}, CountdownCase{" 20 ", 20}, CountdownCase{"-7", 5},
          CountdownCase{true, 5}, CountdownCase{nullptr, 15}, CountdownCase{Json::array(), 15},
          CountdownCase{1e30, 300}, CountdownCase{"12.5", 15}, CountdownCase{120, 120}}) {
        Reader reader;
        reader.settings.countdown = std::chrono::seconds(99);
        EXPECT_EQ(reader.read({{"countdown_seconds", c.value}}).status, Status::read);
        EXPECT_EQ(reader.settings.countdown.count(), c.expected) << c.value.dump();
    }
}

struct GraceCase {
    const char* name;
    Json document;
    bool enabled;
    std::int64_t seconds;  // the length in use
};

TEST(MonitorSettingsReader, LoginGraceAndItsOlderMinutesKey) {
    const GraceCase cases[] = {
        {"minutes 3", {{"login_grace_minutes", 3}}, true, 180},
        {"minutes 10 clamped", {{"login_grace_minutes", 10}}, true, 300},
        {"minutes 0", {{"login_grace_minutes", 0}}, false, 1},
        {"minutes not a number", {{"login_grace_minutes", "x"}}, false, 60},
        {"enabled present, seconds from minutes",
         {{"login_grace_enabled", false}, {"login_grace_minutes", 2}},
         false,
         120},
        {"new keys win",
         {{"login_grace_enabled", true}, {"login_grace_seconds", 45}, {"login_grace_minutes", 0}},
         true,
         45},
        {"seconds not a number", {{"login_grace_seconds", "abc"}}, false, 60},
        {"seconds clamped", {{"login_grace_seconds", 301}}, false, 300},
        {"enabled as whole number", {{"login_grace_enabled", 2}}, true, 60},
    };
    for (const GraceCase& c : cases) {
        Reader reader;
        EXPECT_EQ(reader.read(c.document).status, Status::read) << c.name;
        EXPECT_EQ(reader.settings.login_grace_enabled, c.enabled) << c.name;
        EXPECT_EQ(reader.settings.login_grace.count(), c.seconds) << c.name;
    }
}

TEST(MonitorSettingsReader, LoginGraceSecondsInUse) {
    EXPECT_EQ(core::login_grace_seconds_in_use(Json(0)), 1);
    EXPECT_EQ(core::login_grace_seconds_in_use(Json(301)), 300);
    EXPECT_EQ(core::login_grace_seconds_in_use(Json("abc")), 60);
    EXPECT_EQ(core::login_grace_seconds_in_use(Json(nullptr)), 60);
    EXPECT_EQ(core::login_grace_seconds_in_use(Json(" 90 ")), 90);
}

TEST(MonitorSettingsReader, AvailableTimeWithTheOlderPerDayValue) {
    Reader reader;
    reader.read({{"available_time", {{"enabled", true}, {"minutes_per_day", 90}}}});
    EXPECT_TRUE(reader.settings.available_time_enabled);
    EXPECT_EQ(reader.settings.allowance, core::allowance_of({90, 90, 90, 90, 90, 90, 90, 90}));

    reader.read({{"available_time",
                  {{"enabled", 1},
                   {"minutes_per_day", 90},
                   {"minutes_by_day", {{"sat", 120}, {"sun", "not a number"}, {"mon", 5000}, {"hol", 0}}}}}});
    EXPECT_EQ(reader.settings.allowance, core::allowance_of({90, 1439, 90, 90, 90, 90, 120, 1}));
}

TEST(MonitorSettingsReader, AvailableTimeMissingResetsOnEveryRead) {
    Reader reader;
    reader.read({{"available_time", {{"enabled", true}, {"minutes_by_day", {{"mon", 30}}}}}});
    ASSERT_TRUE(reader.settings.available_time_enabled);
    reader.read(Json::object());
    EXPECT_FALSE(reader.settings.available_time_enabled);
    EXPECT_EQ(reader.settings.allowance, core::allowance_of(core::DEFAULT_MINUTES_BY_DAY));
}

TEST(MonitorSettingsReader, ValuesThatAreNotObjectsKeepThePreviousOnes) {
    Reader reader;
    reader.read({{"lock_action", {{"action_type", "sleep"}, {"custom_target", " t "}}},
                 {"available_time", {{"enabled", true}, {"minutes_per_day", 30}}}});
    EXPECT_EQ(reader.settings.lock_action, (core::LockAction{"sleep", " t ", ""}));

    EXPECT_EQ(reader.read({{"lock_action", "shutdown"}, {"available_time", 5}}).status, Status::read);
    EXPECT_EQ(reader.settings.lock_action.action_type, "sleep");
    EXPECT_TRUE(reader.settings.available_time_enabled);
    EXPECT_EQ(reader.settings.allowance[0], std::chrono::minutes(30));

    // A missing lock_action counts as an empty object: the defaults.
    reader.read(Json::object());
    EXPECT_EQ(reader.settings.lock_action, core::LockAction{});
}

TEST(MonitorSettingsReader, RulesReplaceTheListOnlyWhenPresent) {
    Reader reader;
    const Json rules = Json::array({"anything",
                                    {{"active", true},
                                     {"start_time", "22:00"},
                                     {"end_time", "5:30"},
                                     {"days", {{"mon", true}, {"hol", 1}, {"tue", false}}}}});
    reader.read({{"rules", rules}});
    core::MonitorRule expected{.index = 1, .start_minute = 22 * 60, .end_minute = 5 * 60 + 30};
    expected.days[1] = true;  // mon
    expected.days[7] = true;  // hol
    EXPECT_EQ(reader.rules, std::vector{expected}) << "parsed once, with its place in the list";
    reader.read({{"countdown_seconds", 20}});
    EXPECT_EQ(reader.rules, std::vector{expected})
        << "a document without rules keeps the rules of the last read";
    reader.read({{"rules", Json::array({{{"start_time", "22:00"}, {"end_time", "23:00"}}})}});
    EXPECT_TRUE(reader.rules.empty()) << "a rule that is not active is left out";
}

TEST(MonitorSettingsReader, UnreadableDocumentsChangeNothing) {
    for (const std::string text :
         {"", "not json", "[1, 2]", "\"text\"", "\xEF\xBB\xBF{\"countdown_seconds\": 30}",
          "{\"countdown_seconds\": 30", "{\"holiday_file\": \"\xFF\xFE\"}"}) {
        Reader reader;
        reader.settings.countdown = std::chrono::seconds(42);
        reader.rules = PREVIOUS;
        const auto result = reader.read_text(text);
        EXPECT_EQ(result.status, Status::unreadable) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(42)) << text;
        EXPECT_EQ(reader.rules, PREVIOUS) << text;
    }
}

TEST(MonitorSettingsReader, AFailurePartWayKeepsWhatCameBeforeIt) {
    Reader reader;
    reader.rules = PREVIOUS;
    reader.settings.holiday_file = "old.csv";
    // Steps run in the order countdown, grace, grace seconds, lock action, holiday file, allowance, rules.
    const auto result = reader.read({{"countdown_seconds", 30},
                                     {"lock_action", {{"action_type", "sleep"}}},
                                     {"holiday_file", 7},
                                     {"available_time", {{"enabled", true}}},
                                     {"rules", Json::array()}});
    EXPECT_EQ(result.status, Status::failed_part_way);
    EXPECT_NE(result.error.find("holiday_file"), std::string::npos) << result.error;
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(30));
    EXPECT_EQ(reader.settings.lock_action.action_type, "sleep");
    EXPECT_EQ(reader.settings.holiday_file, "old.csv");
    EXPECT_FALSE(reader.settings.available_time_enabled);
    EXPECT_EQ(reader.rules, PREVIOUS);
}

TEST(MonitorSettingsReader, ValuesOfEveryWrongTypeNeverThrow) {
    const Json wrong_values =
        Json::array({nullptr, true, 3, 2.5, "text", Json::array({1}), Json::object({{"a", 1}})});
    for (const char* key :
         {"countdown_seconds", "login_grace_enabled", "login_grace_seconds", "login_grace_minutes",
          "lock_action", "holiday_file", "available_time", "rules"}) {
        for (const Json& value : wrong_values) {
            Reader reader;
            EXPECT_NO_THROW(reader.read({{key, value}})) << key << " " << value.dump();
            EXPECT_NO_THROW(
                reader.read({{"lock_action", {{"action_type", value}}}, {"available_time", {{key, value}}}}));
        }
    }
}

// `levels` arrays inside each other: "[[...]]".
std::string nested_arrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(MonitorSettingsReader, ADocumentNestedTooDeeplyIsUnreadableAndChangesNothing) {
    // 200,000 levels (400 kB) once overflowed the stack; the document now fails like any unreadable one.
    test_support::TempFolder folder;
    const auto path = folder.write("Mirevane.json",
                                   "{\"countdown_seconds\": 30, \"rules\": " + nested_arrays(200'000) + "}");
    core::MonitorSettingsLoader loader;
    Reader reader;
    reader.settings.countdown = std::chrono::seconds(42);
    reader.rules = PREVIOUS;
    for (int load = 0; load < 2; ++load) {
        const auto result = loader.load(path, reader.settings);
        EXPECT_EQ(result.status, Status::unreadable) << "load " << load;
        EXPECT_NE(result.error.find("nested more than 64 levels"), std::string::npos) << result.error;
    }
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(42));
    EXPECT_EQ(reader.rules, PREVIOUS);
}

TEST(MonitorSettingsReader, NestingUpToSixtyFourLevelsIsRead) {
    struct Case {
        const char* name;
        std::string rules;  // the value of "rules", one level below the document's object
        Status status;
    };
    const Case cases[] = {
        {"64 levels", nested_arrays(63), Status::read},
        {"65 levels", nested_arrays(64), Status::unreadable},
        {"brackets inside texts do not count",
         "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\", " + nested_arrays(62) + "]",
         Status::read},
    };
    for (const Case& c : cases) {
        Reader reader;
        reader.rules = PREVIOUS;
        const auto result = reader.read_text("{\"rules\": " + c.rules + "}");
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.error;
        EXPECT_EQ(reader.rules != PREVIOUS, c.status == Status::read)
            << c.name << ": replaced only when read";
    }
}

TEST(MonitorSettingsReader, MissingFileIsSilentAndChangesNothing) {
    test_support::TempFolder folder;
    Reader reader;
    reader.settings.countdown = std::chrono::seconds(42);
    const auto result = core::read_monitor_settings(folder / "Mirevane.json", reader.settings);
    EXPECT_EQ(result.status, Status::missing);
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(42));
}

TEST(MonitorSettingsReader, AFolderInPlaceOfTheDocumentIsUnreadableAndChangesNothing) {
    test_support::TempFolder folder;
    const auto path = folder / "Mirevane.json";
    std::filesystem::create_directory(path);
    Reader reader;
    reader.settings.countdown = std::chrono::seconds(42);
    reader.rules = PREVIOUS;
    core::MonitorSettingsLoader loader;
    for (const auto& result :
         {core::read_monitor_settings(path, reader.settings), loader.load(path, reader.settings)}) {
        EXPECT_EQ(result.status, Status::unreadable);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(42));
    EXPECT_EQ(reader.rules, PREVIOUS);
}

TEST(SettingsReadResult, UnreadableAndPartWayFailuresAreBothFailures) {
    struct Case {
        Status status;
        bool failed;
        bool read_to_end;
    };
    for (const Case& c :
         {Case{Status::missing, false, false}, Case{Status::read, false, true},
          Case{Status::unreadable, true, false}, Case{Status::failed_part_way, true, false}}) {
        const core::SettingsReadResult result{c.status, "reason"};
        EXPECT_EQ(result.failed(), c.failed) << static_cast<int>(c.status);
        EXPECT_EQ(result.read_to_end(), c.read_to_end) << static_cast<int>(c.status);
    }
}

TEST(MonitorSettingsLoader, ParsesAgainOnlyWhenTheBytesChange) {
    test_support::TempFolder folder;
    const auto path = folder.write("Mirevane.json", R"({"countdown_seconds": 30})");
    core::MonitorSettingsLoader loader;
    Reader reader;
    EXPECT_EQ(loader.load(path, reader.settings).status, Status::read);
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(30));

    folder.write("Mirevane.json", R"({"countdown_seconds": 40})");
    EXPECT_EQ(loader.load(path, reader.settings).status, Status::read);
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(40));

    // A broken document is reported on every call, not only when it first appears.
    folder.write("Mirevane.json", R"({"countdown_seconds": 50, "holiday_file": 1})");
    EXPECT_EQ(loader.load(path, reader.settings).status, Status::failed_part_way);
    EXPECT_EQ(loader.load(path, reader.settings).status, Status::failed_part_way);
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(50));

    std::filesystem::remove(path);
    EXPECT_EQ(loader.load(path, reader.settings).status, Status::missing);
    EXPECT_EQ(reader.settings.countdown, std::chrono::seconds(50));
}

}  // namespace
