#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/files.h"
#include "platform/posix/file_user_registry.h"
#include "support/core/fake_environment.h"
#include "test_support.h"

namespace {

using platform::FileUserRegistry;
using platform_tests::read_text;
using platform_tests::succeeded;
using platform_tests::TemporaryFolder;
using platform_tests::text_or_error;

unsigned mode_of(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class FileUserRegistryTest : public testing::Test {
  protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "config" / "Mirevane" / "user-registry";
    FileUserRegistry registry{file};
};

TEST_F(FileUserRegistryTest, FileHoldsOneEscapedLinePerValueInFirstWrittenOrder) {
    ASSERT_TRUE(succeeded(registry.write_string("Software\\RavikApp", "Password", "old")));
    ASSERT_TRUE(
        succeeded(registry.write_string("Software\\RavikApp", "Note", "tab\there\nnew line\\ and\rreturn")));
    ASSERT_TRUE(succeeded(registry.write_string("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Ravik",
                                                "\"/opt/ravik/Ravik\"")));
    ASSERT_TRUE(succeeded(registry.write_string("software\\ravikapp", "PASSWORD", "new")));
    EXPECT_EQ(read_text(file),
              "Software\\\\RavikApp\tPassword\tnew\n"
              "Software\\\\RavikApp\tNote\ttab\\there\\nnew line\\\\ and\\rreturn\n"
              "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\tRavik\t\"/opt/ravik/Ravik\"\n");
}

TEST_F(FileUserRegistryTest, LinesRoundTrip) {
    const std::vector<FileUserRegistry::Entry> entries = {
        {"Software\\RavikApp", "Password", ""},
        {"k\te\ny", "n\\a\rme", "v\ta\nl\\u\re"},
        {"鍵", "名前", "値"},
        {"trailing\\", "x", "\\"},
    };
    for (const auto& entry : entries) {
        const auto line = FileUserRegistry::format_line(entry);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto parsed = FileUserRegistry::parse_line(line);
        ASSERT_TRUE(parsed.has_value()) << line;
        EXPECT_EQ(parsed->key, entry.key);
        EXPECT_EQ(parsed->name, entry.name);
        EXPECT_EQ(parsed->value, entry.value);
    }
}

TEST_F(FileUserRegistryTest, LinesThatAreNotThreeFieldsAreIgnored) {
    for (const std::string line : {"", "no tabs", "only\tone", "too\tmany\tta\tbs"}) {
        EXPECT_FALSE(FileUserRegistry::parse_line(line).has_value()) << line;
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(succeeded(platform::write_file(file, "garbage\nkey\tname\tvalue\n\n")));
    EXPECT_EQ(text_or_error(registry.read_string("key", "name")), "value");
}

TEST_F(FileUserRegistryTest, CreatedFoldersArePrivateAndTheFileIsOwnerOnly) {
    ASSERT_TRUE(succeeded(registry.write_string("k", "n", "v")));
    EXPECT_EQ(mode_of(folder.path() / "config"), 0700u);
    EXPECT_EQ(mode_of(folder.path() / "config" / "Mirevane"), 0700u);
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{"user-registry"});
}

TEST_F(FileUserRegistryTest, RewrittenFileBecomesOwnerOnly) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(succeeded(platform::write_file(file, "k\tn\told\n")));
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    ASSERT_TRUE(succeeded(registry.write_string("k", "n", "new")));
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(read_text(file), "k\tn\tnew\n");
}

TEST_F(FileUserRegistryTest, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_TRUE(succeeded(registry.delete_value("k", "n")));
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(FileUserRegistryTest, DeletingTheLastValueLeavesAnEmptyFile) {
    ASSERT_TRUE(succeeded(registry.write_string("k", "n", "v")));
    ASSERT_TRUE(succeeded(registry.delete_value("K", "N")));
    EXPECT_EQ(read_text(file), "");
}

TEST_F(FileUserRegistryTest, FolderThatCannotBeMadeFailsWithAText) {
    ASSERT_TRUE(succeeded(platform::write_file(folder.path() / "config", "a file where a folder should be")));
    const auto written = registry.write_string("k", "n", "v");
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(written.error().text.empty());
    EXPECT_EQ(written.error().code, static_cast<std::uint32_t>(ENOTDIR));
}

// A stand-in file that cannot be read makes the registry unusable (the settings program says so at start);
// no file at all is an empty registry.
TEST_F(FileUserRegistryTest, AFileThatCannotBeReadMakesItUnusable) {
    EXPECT_TRUE(succeeded(registry.usable())) << "no file yet";
    ASSERT_TRUE(succeeded(registry.write_string("k", "n", "v")));
    EXPECT_TRUE(succeeded(registry.usable()));

    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"too large",
         [&] {
             ASSERT_TRUE(succeeded(
                 platform::write_file(file, std::string(platform::USER_REGISTRY_FILE_MAX_BYTES + 1, 'x'))));
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file);
        c.make();
        const auto usable = registry.usable();
        ASSERT_FALSE(usable.ok()) << c.what;
        EXPECT_NE(usable.error().text.find(file.string()), std::string::npos) << usable.error().text;
        EXPECT_FALSE(registry.read_string("k", "n").ok()) << c.what;
    }
}

TEST(UserRegistryFileTest, LivesUnderTheXdgConfigHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases = {
        {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/Mirevane/user-registry"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/Mirevane/user-registry"},
        {{{"HOME", "/home/u"}}, "/home/u/.config/Mirevane/user-registry"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::user_registry_file(test_support::FakeEnvironment(c.variables)), c.expected);
    }
}

TEST(SystemUserRegistryPosixTest, WritesTheFileUnderTheXdgConfigHome) {
    TemporaryFolder folder;
    platform_tests::ScopedEnvironmentVariable config_home("XDG_CONFIG_HOME", folder.path().string());
    ASSERT_TRUE(
        succeeded(platform::system_user_registry().write_string("Software\\RavikApp", "Password", "x")));
    EXPECT_EQ(read_text(folder.path() / "Mirevane" / "user-registry"), "Software\\\\RavikApp\tPassword\tx\n");
    EXPECT_EQ(mode_of(folder.path() / "Mirevane" / "user-registry"), 0600u);
}

TEST(SystemUserRegistryPosixTest, AFolderInPlaceOfTheFileMakesItUnusable) {
    TemporaryFolder folder;
    platform_tests::ScopedEnvironmentVariable config_home("XDG_CONFIG_HOME", folder.path().string());
    EXPECT_TRUE(succeeded(platform::system_user_registry().usable()));
    std::filesystem::create_directories(folder.path() / "Mirevane" / "user-registry");
    EXPECT_FALSE(platform::system_user_registry().usable().ok());
}

}  // namespace
