#include <gtest/gtest.h>

#include "platform/posix/xdg_autostart.h"
#include "support/core/fake_environment.h"
#include "test_support.h"

namespace {

using platform::XdgAutostart;

TEST(XdgAutostartTest, AnEntryIsWrittenReadAndRemoved) {
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path() / "config" / "autostart");
    EXPECT_EQ(autostart.read_command("RavikApp"), std::nullopt);
    EXPECT_TRUE(platform_tests::succeeded(autostart.remove("RavikApp"))) << "nothing to remove is fine";

    ASSERT_TRUE(
        platform_tests::succeeded(autostart.write_command("RavikApp", "Ravik", "\"/opt/ラビク/Ravik\"")));
    EXPECT_EQ(platform_tests::read_text(folder.path() / "config" / "autostart" / "RavikApp.desktop"),
              "[Desktop Entry]\nType=Application\nName=Ravik\nExec=\"/opt/ラビク/Ravik\"\n");
    EXPECT_EQ(autostart.read_command("RavikApp"), "\"/opt/ラビク/Ravik\"");

    ASSERT_TRUE(platform_tests::succeeded(autostart.remove("RavikApp")));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "config" / "autostart" / "RavikApp.desktop"));
    EXPECT_EQ(autostart.read_command("RavikApp"), std::nullopt);
}

TEST(XdgAutostartTest, TheExecLineIsTheCommandAndAnEntryWithoutOneHasNone) {
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    folder.write("a.desktop", "[Desktop Entry]\r\nName=x\r\nExec=/usr/bin/a --flag\r\nType=Application\r\n");
    folder.write("b.desktop", "[Desktop Entry]\nName=b\n");
    EXPECT_EQ(autostart.read_command("a"), "/usr/bin/a --flag");
    EXPECT_EQ(autostart.read_command("b"), std::nullopt);
}

TEST(XdgAutostartTest, ALineBreakInTheTitleOrCommandIsRefusedAndTheEntryKept) {
    // Written as it was, "\nExec=/tmp/other" would become the entry's own command line.
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    ASSERT_TRUE(platform_tests::succeeded(autostart.write_command("RavikApp", "Ravik", "\"/opt/Ravik\"")));
    const struct {
        const char* title;
        const char* command;
    } cases[] = {
        {"Ravik", "\"/opt/a\nExec=/tmp/other\""},
        {"Ravik", "\"/opt/Ravik\"\r"},
        {"Ravik\nExec=/tmp/other", "\"/opt/Ravik\""},
        {"Ravik\r", "\"/opt/Ravik\""},
    };
    for (const auto& c : cases) {
        const auto outcome = autostart.write_command("RavikApp", c.title, c.command);
        ASSERT_FALSE(outcome.ok()) << c.title << " / " << c.command;
        EXPECT_FALSE(outcome.error().access_denied);
        EXPECT_EQ(autostart.read_command("RavikApp"), "\"/opt/Ravik\"") << c.title << " / " << c.command;
    }
}

TEST(XdgAutostartTest, AFolderThatCannotBeMadeFails) {
    platform_tests::TemporaryFolder folder;
    folder.write("plain-file", "x");
    XdgAutostart autostart(folder.path() / "plain-file" / "autostart");
    const auto outcome = autostart.write_command("RavikApp", "Ravik", "x");
    ASSERT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.error().access_denied);
    EXPECT_FALSE(outcome.error().text.empty());
}

TEST(XdgAutostartTest, TheFolderFollowsXdgConfigHomeElseHome) {
    using Variables = std::map<std::string, std::string>;
    EXPECT_EQ(platform::xdg_autostart_folder(
                  test_support::FakeEnvironment(Variables{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
              std::filesystem::path("/c/autostart"));
    EXPECT_EQ(platform::xdg_autostart_folder(
                  test_support::FakeEnvironment(Variables{{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}})),
              std::filesystem::path("/h/.config/autostart"));
    EXPECT_EQ(platform::xdg_autostart_folder(test_support::FakeEnvironment()), std::nullopt);
}

}  // namespace
