#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/core/fake_environment.h"
#include "platform/files.h"
#include "platform/posix/file_user_registry.h"
#include "test_support.h"

namespace {

using platform::FileUserRegistry;
using platform_tests::read_text;
using platform_tests::TemporaryFolder;

unsigned mode_of(const std::filesystem::path& path) {
    struct stat info{};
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
    std::string error;
};

TEST_F(FileUserRegistryTest, FileHoldsOneEscapedLinePerValueInFirstWrittenOrder) {
    ASSERT_TRUE(registry.write_string("Software\\RavikApp", "Password", "old", error)) << error;
    ASSERT_TRUE(
        registry.write_string("Software\\RavikApp", "Note", "tab\there\nnew line\\ and\rreturn", error));
    ASSERT_TRUE(registry.write_string("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Ravik",
                                      "\"/opt/ravik/Ravik\"", error));
    ASSERT_TRUE(registry.write_string("software\\ravikapp", "PASSWORD", "new", error)) << error;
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
    ASSERT_TRUE(platform::write_file(file, "garbage\nkey\tname\tvalue\n\n", error)) << error;
    EXPECT_EQ(registry.read_string("key", "name", error), "value") << error;
}

TEST_F(FileUserRegistryTest, CreatedFoldersArePrivateAndTheFileIsOwnerOnly) {
    ASSERT_TRUE(registry.write_string("k", "n", "v", error)) << error;
    EXPECT_EQ(mode_of(folder.path() / "config"), 0700u);
    EXPECT_EQ(mode_of(folder.path() / "config" / "Mirevane"), 0700u);
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{"user-registry"});
}

TEST_F(FileUserRegistryTest, RewrittenFileBecomesOwnerOnly) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::write_file(file, "k\tn\told\n", error)) << error;
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    ASSERT_TRUE(registry.write_string("k", "n", "new", error)) << error;
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(read_text(file), "k\tn\tnew\n");
}

TEST_F(FileUserRegistryTest, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_TRUE(registry.delete_value("k", "n", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(FileUserRegistryTest, DeletingTheLastValueLeavesAnEmptyFile) {
    ASSERT_TRUE(registry.write_string("k", "n", "v", error)) << error;
    ASSERT_TRUE(registry.delete_value("K", "N", error)) << error;
    EXPECT_EQ(read_text(file), "");
}

TEST_F(FileUserRegistryTest, FolderThatCannotBeMadeFailsWithAText) {
    ASSERT_TRUE(platform::write_file(folder.path() / "config", "a file where a folder should be", error));
    EXPECT_FALSE(registry.write_string("k", "n", "v", error));
    EXPECT_FALSE(error.empty());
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
    std::string error;
    ASSERT_TRUE(platform::system_user_registry().write_string("Software\\RavikApp", "Password", "x", error))
        << error;
    EXPECT_EQ(read_text(folder.path() / "Mirevane" / "user-registry"), "Software\\\\RavikApp\tPassword\tx\n");
    EXPECT_EQ(mode_of(folder.path() / "Mirevane" / "user-registry"), 0600u);
}

}  // namespace
