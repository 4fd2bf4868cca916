#include "core/settings/notice_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/temp_folder.h"

namespace {

using core::NoticeSettings;

TEST(NoticeSettingsFile, IsWrittenOnOneLineInItsFixedForm) {
    EXPECT_EQ(core::notice_settings_text({.enabled = true, .lead_minutes = {10, 1}}),
              R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})");
    EXPECT_EQ(core::notice_settings_text({.enabled = false, .lead_minutes = {}}),
              R"({"version": 1, "enabled": false, "lead_minutes": []})");
}

TEST(NoticeSettingsFile, ReadsOnlyItsOwnDocumentAndSortsTheLeads) {
    const struct {
        const char* text;
        std::optional<NoticeSettings> expected;  // none: malformed
    } cases[] = {
        {R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})", NoticeSettings{true, {10, 1}}},
        {R"({"version": 1, "enabled": true, "lead_minutes": [1, 60, 5]})", NoticeSettings{true, {60, 5, 1}}},
        {R"({"version": 1, "enabled": false, "lead_minutes": []})", NoticeSettings{false, {}}},
        {R"({"version": 2, "enabled": true, "lead_minutes": [10]})", std::nullopt},
        {R"({"enabled": true, "lead_minutes": [10]})", std::nullopt},
        {R"({"version": 1, "enabled": "yes", "lead_minutes": [10]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": [10, 5, 2, 1]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": [0]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": [61]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": [1.5]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": [5, 5]})", std::nullopt},
        {R"({"version": 1, "enabled": true, "lead_minutes": 10})", std::nullopt},
        {R"([1])", std::nullopt},
        {R"({"version": 1, "enabled": tru)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = core::parse_notice_settings(c.text);
        ASSERT_EQ(parsed.ok(), c.expected.has_value()) << c.text;
        if (c.expected) {
            EXPECT_EQ(parsed.value(), *c.expected) << c.text;
            EXPECT_EQ(core::parse_notice_settings(core::notice_settings_text(parsed.value())).value(),
                      *c.expected)
                << c.text << ": read back as written";
        } else {
            EXPECT_FALSE(parsed.error().message.empty()) << c.text;
        }
    }
}

TEST(NoticeSettingsFile, TheMonitorSaysEachChangeOfStateOnce) {
    test_support::TempFolder folder;
    const auto file = folder / "Mirevane_notices.json";
    std::vector<std::string> lines;
    core::NoticeSettingsLoader loader([&](std::string_view line) { lines.emplace_back(line); });

    EXPECT_EQ(loader.load(file), NoticeSettings{});
    EXPECT_TRUE(lines.empty()) << "no file at start is the quiet default";

    folder.write("Mirevane_notices.json", R"({"version": 1, "enabled": true, "lead_minutes": [1, 10]})");
    EXPECT_EQ(loader.load(file), (NoticeSettings{true, {10, 1}}));
    EXPECT_EQ(loader.load(file), (NoticeSettings{true, {10, 1}}));
    folder.write("Mirevane_notices.json", "{broken");
    EXPECT_EQ(loader.load(file), NoticeSettings{});
    EXPECT_EQ(loader.load(file), NoticeSettings{});
    std::filesystem::remove(file);
    EXPECT_EQ(loader.load(file), NoticeSettings{});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Notices on: 10, 1 min ahead.");
    EXPECT_TRUE(lines[1].starts_with("Notices off: the notices file is malformed: ")) << lines[1];
    EXPECT_EQ(lines[2], "Notices off: no notices file.");
}

}  // namespace
