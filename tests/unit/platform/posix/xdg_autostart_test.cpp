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
    folder.write("c.desktop",
                 "[Other]\nExec=/usr/bin/c\n[Desktop Entry]\nExec = \"/usr/bin/c c\"\nExec=/x\n");
    folder.write("d.desktop", "[Desktop Entry]\nExec=\"/usr/bin/d\n");
    folder.write("e.desktop", "Exec=/usr/bin/e\n");
    // Every argument in double quotes: an entry with arguments never reads as the bare program.
    EXPECT_EQ(autostart.read_command("a"), "\"/usr/bin/a\" \"--flag\"");
    EXPECT_EQ(autostart.read_command("b"), std::nullopt);
    EXPECT_EQ(autostart.read_command("c"), "\"/usr/bin/c c\"") << "the first Exec of the entry's own group";
    EXPECT_EQ(autostart.read_command("d"), std::nullopt) << "an unterminated quote";
    EXPECT_EQ(autostart.read_command("e"), std::nullopt) << "outside any group";
}

// Exec= quoted and escaped as the desktop-entry format asks: the argument in double quotes with ", `, $ and
// \ escaped by a backslash, % doubled, then every backslash of the value doubled (so a backslash of the
// path is four).
TEST(XdgAutostartTest, TheProgramPathIsQuotedAndEscapedForExecAndReadsBackAsWritten) {
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/ラビク/Ravik", R"("/opt/ラビク/Ravik")"},
        {"/home/家族 の PC/Ravik", R"("/home/家族 の PC/Ravik")"},
        {"/opt/100%/Ravik", R"("/opt/100%%/Ravik")"},
        {"/opt/%f%%/Ravik", R"("/opt/%%f%%%%/Ravik")"},
        {R"(/opt/a\b/Ravik)", R"("/opt/a\\\\b/Ravik")"},
        {R"(/opt/say "hi"/Ravik)", R"("/opt/say \\"hi\\"/Ravik")"},
        {"/opt/$HOME/Ravik", R"("/opt/\\$HOME/Ravik")"},
        {"/opt/`id`/Ravik", R"("/opt/\\`id\\`/Ravik")"},
        {"/opt/tab\there/it's;<&>|*?#~()/Ravik", "\"/opt/tab\there/it's;<&>|*?#~()/Ravik\""},
        {R"(/ホーム/a "b" \s $c %d/Ravik)", R"("/ホーム/a \\"b\\" \\\\s \\$c %%d/Ravik")"},
        {R"(/opt/end\)", R"("/opt/end\\\\")"},
    };
    for (const auto& c : cases) {
        const std::string command = std::string("\"") + c.path + "\"";
        ASSERT_TRUE(platform_tests::succeeded(autostart.write_command("RavikApp", "Ravik", command)))
            << c.path;
        EXPECT_EQ(platform_tests::read_text(folder.path() / "RavikApp.desktop"),
                  std::string("[Desktop Entry]\nType=Application\nName=Ravik\nExec=") + c.exec + "\n")
            << c.path;
        EXPECT_EQ(autostart.read_command("RavikApp"), command) << c.path;
    }
}

TEST(XdgAutostartTest, ACommandThatIsNotAQuotedProgramIsRefused) {
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    for (const char* command : {"", "\"", "/opt/Ravik", "\"/opt/Ravik\" --flag", "\"/opt/Ravik"}) {
        const auto outcome = autostart.write_command("RavikApp", "Ravik", command);
        ASSERT_FALSE(outcome.ok()) << command;
        EXPECT_FALSE(outcome.error().access_denied);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "RavikApp.desktop"));
}

// The desktop's start-up settings switch an entry off without removing it; writing switches it on again.
TEST(XdgAutostartTest, AnEntryTheDesktopSwitchedOffReadsAsNoneUntilWrittenAgain) {
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Ravik\nExec=\"/opt/Ravik\"\n";
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"Hidden=true", false},
        {"Hidden = true", false},
        {"Hidden=false", true},
        {"X-GNOME-Autostart-enabled=false", false},
        {"X-GNOME-Autostart-enabled=true", true},
        {"Hidden=false\nX-GNOME-Autostart-enabled=false", false},
    };
    for (const auto& c : cases) {
        folder.write("RavikApp.desktop", entry + c.line + "\n");
        EXPECT_EQ(autostart.read_command("RavikApp"),
                  c.on ? std::optional<std::string>("\"/opt/Ravik\"") : std::nullopt)
            << c.line;
        ASSERT_TRUE(
            platform_tests::succeeded(autostart.write_command("RavikApp", "Ravik", "\"/opt/Ravik\"")));
        EXPECT_EQ(autostart.read_command("RavikApp"), "\"/opt/Ravik\"") << c.line;
        EXPECT_EQ(platform_tests::read_text(folder.path() / "RavikApp.desktop"), entry) << c.line;
    }
}

TEST(XdgAutostartTest, ALineBreakInTheTitleOrCommandIsRefusedAndTheEntryKept) {
    // Written as it was, "\nExec=/tmp/other" would become the entry's own command line; a NUL byte has no
    // place in the text file.
    platform_tests::TemporaryFolder folder;
    XdgAutostart autostart(folder.path());
    ASSERT_TRUE(platform_tests::succeeded(autostart.write_command("RavikApp", "Ravik", "\"/opt/Ravik\"")));
    const struct {
        std::string title;
        std::string command;
    } cases[] = {
        {"Ravik", "\"/opt/a\nExec=/tmp/other\""},       {"Ravik", "\"/opt/Ravik\"\r"},
        {"Ravik\nExec=/tmp/other", "\"/opt/Ravik\""},   {"Ravik\r", "\"/opt/Ravik\""},
        {"Ravik", std::string("\"/opt/Ra\0vik\"", 13)},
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
    const auto outcome = autostart.write_command("RavikApp", "Ravik", "\"/opt/Ravik\"");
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
