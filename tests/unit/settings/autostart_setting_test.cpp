#include <gtest/gtest.h>

#include "core/settings/autostart_setting.h"
#include "platform/paths.h"
#include "support/core/fake_platform.h"

namespace {

using core::normalise_path_text;

TEST(AutostartSetting, PathsAreNormalisedAsText) {
    struct Case {
        const char* path;
        char separator;
        const char* normalised;
    };
    const Case cases[] = {
        {"C:/Program Files/Mirevane/Ravik.exe", '\\', "C:\\Program Files\\Mirevane\\Ravik.exe"},
        {"C:\\\\Apps\\\\.\\Mirevane\\..\\Mirevane\\Ravik.exe", '\\', "C:\\Apps\\Mirevane\\Ravik.exe"},
        {"C:\\..\\Ravik.exe", '\\', "C:\\Ravik.exe"},
        {"\\\\server\\share\\Ravik.exe", '\\', "\\\\server\\share\\Ravik.exe"},
        {"アプリ\\..\\..\\Ravik.exe", '\\', "..\\Ravik.exe"},
        {"", '\\', "."},
        {"/opt//mirevane/./bin/../bin/Ravik", '/', "/opt/mirevane/bin/Ravik"},
        {"/../Ravik", '/', "/Ravik"},
        // On Linux a backslash is part of a name.
        {"/opt/a\\b/Ravik", '/', "/opt/a\\b/Ravik"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalise_path_text(c.path, c.separator), c.normalised) << c.path;
    }
}

// This system's paths: the installation's monitor, and texts that an entry may hold.
struct Installation {
    bool windows = std::filesystem::path::preferred_separator == '\\';
    std::string folder = windows ? "C:\\Program Files\\Mirevane" : "/opt/mirevane/bin";
    std::string program = folder + (windows ? "\\Ravik.exe" : "/Ravik");
    std::filesystem::path path = platform::path_from_utf8(program);
};

TEST(AutostartSetting, ReadBackAsATable) {
    const Installation here;
    struct Case {
        const char* what;
        std::optional<std::string> command;
        bool on;
    };
    std::vector<Case> cases = {
        {"the written form", "\"" + here.program + "\"", true},
        {"without quotes", here.program, true},
        {"other letter case", "\"" + here.folder + (here.windows ? "\\RAVIK.EXE\"" : "/RAVIK\""), true},
        {"a detour through ..",
         "\"" + here.folder + (here.windows ? "\\..\\Mirevane\\Ravik.exe\"" : "/../bin/Ravik\""), true},
        {"another folder",
         std::string(here.windows ? "\"D:\\Other\\Ravik.exe\"" : "\"/usr/local/bin/Ravik\""), false},
        {"with arguments", "\"" + here.program + "\" --minimized", false},
        {"missing entry", std::nullopt, false},
        {"empty entry", "", false},
    };
    if (here.windows) {
        cases.push_back({"forward slashes", "\"C:/Program Files/Mirevane/Ravik.exe\"", true});
    }
    for (const auto& c : cases) {
        test_support::FakeAutostart autostart;
        if (c.command) {
            autostart.entries["RavikApp"] = {"Ravik", *c.command};
        }
        EXPECT_EQ(core::autostart_is_on(autostart, here.path), c.on) << c.what;
    }
}

TEST(AutostartSetting, SwitchingOnWritesTheQuotedPathAndOffRemovesIt) {
    const Installation here;
    test_support::FakeAutostart autostart;
    EXPECT_EQ(core::apply_autostart(autostart, false, here.path), std::nullopt)
        << "nothing to remove is fine";

    const auto messy = platform::path_from_utf8(here.folder + (here.windows ? "\\.\\Ravik.exe" : "/./Ravik"));
    EXPECT_EQ(core::apply_autostart(autostart, true, messy), std::nullopt);
    ASSERT_EQ(autostart.entries.count("RavikApp"), 1u);
    EXPECT_EQ(autostart.entries["RavikApp"].command, "\"" + here.program + "\"");
    EXPECT_EQ(autostart.entries["RavikApp"].title, "Ravik");
    EXPECT_TRUE(core::autostart_is_on(autostart, here.path));

    EXPECT_EQ(core::apply_autostart(autostart, false, here.path), std::nullopt);
    EXPECT_TRUE(autostart.entries.empty());
}

TEST(AutostartSetting, FailuresBecomeTheirErrorBoxes) {
    const Installation here;
    platform::AutostartFailure denied;
    denied.code = 5;
    denied.text = "Access is denied.";
    denied.access_denied = true;
    platform::AutostartFailure missing_key;
    missing_key.code = 2;
    missing_key.text = "The system cannot find the file specified.";
    for (const bool on : {true, false}) {
        test_support::FakeAutostart autostart;
        autostart.failure = denied;
        auto problem = core::apply_autostart(autostart, on, here.path);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->title, "権限エラー");
        EXPECT_EQ(problem->text, "自動起動設定の変更にはレジストリへの書き込み権限が必要です。");

        autostart.failure = missing_key;
        problem = core::apply_autostart(autostart, on, here.path);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->title, "エラー");
        EXPECT_EQ(problem->text,
                  "自動起動設定の適用に失敗しました: The system cannot find the file specified.");
    }
}

}  // namespace
