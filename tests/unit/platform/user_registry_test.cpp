#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/user_registry.h"
#include "test_support.h"

namespace {

using platform_tests::ScopedEnvironmentVariable;
using platform_tests::succeeded;
using platform_tests::TemporaryFolder;
using platform_tests::text_or_error;

// The current user's registry: HKEY_CURRENT_USER on Windows, a file under a temporary XDG config home
// on Linux. Each test has a key of its own.
class UserRegistryTest : public testing::Test {
  protected:
    void TearDown() override {
        for (const auto* name : {"Password", "password", "Other", "値の名前"}) {
            static_cast<void>(registry().delete_value(key, name));
        }
    }

    platform::UserRegistry& registry() { return platform::system_user_registry(); }

    const std::string key = "Software\\RavikPlatformTests\\" + platform_tests::unique_suffix();

  private:
    TemporaryFolder config_home_;
    ScopedEnvironmentVariable xdg_config_home_{"XDG_CONFIG_HOME",
                                               platform::path_to_utf8(config_home_.path())};
};

TEST_F(UserRegistryTest, ValueIsWrittenReadEmptiedAndDeleted) {
    ASSERT_TRUE(succeeded(registry().write_string(key, "Password", "c2FsdA==:aGFzaA==")));
    EXPECT_EQ(text_or_error(registry().read_string(key, "Password")), "c2FsdA==:aGFzaA==");

    ASSERT_TRUE(succeeded(registry().write_string(key, "Password", "")));
    EXPECT_EQ(text_or_error(registry().read_string(key, "Password")), "");

    ASSERT_TRUE(succeeded(registry().delete_value(key, "Password")));
    const auto deleted = registry().read_string(key, "Password");
    ASSERT_FALSE(deleted.ok());
    EXPECT_FALSE(deleted.error().text.empty());
}

TEST_F(UserRegistryTest, MissingKeyOrValueReadsAsNothingWithAText) {
    const auto no_key = registry().read_string(key, "Password");
    ASSERT_FALSE(no_key.ok());
    EXPECT_FALSE(no_key.error().text.empty());
    EXPECT_EQ(no_key.error().code, 2u) << "ERROR_FILE_NOT_FOUND on Windows, ENOENT on Linux";

    ASSERT_TRUE(succeeded(registry().write_string(key, "Other", "x")));
    const auto no_value = registry().read_string(key, "Password");
    ASSERT_FALSE(no_value.ok());
    EXPECT_FALSE(no_value.error().text.empty());
}

TEST_F(UserRegistryTest, DeletingAMissingValueSucceeds) {
    EXPECT_TRUE(succeeded(registry().delete_value(key, "Password")));
    ASSERT_TRUE(succeeded(registry().write_string(key, "Other", "x")));
    EXPECT_TRUE(succeeded(registry().delete_value(key, "Password")));
    EXPECT_EQ(text_or_error(registry().read_string(key, "Other")), "x");
}

TEST_F(UserRegistryTest, ValuesOfAnyTextSurvive) {
    const std::vector<std::string> values = {
        "\"C:\\Program Files\\Ravik\\Ravik.exe\" --autostart",
        "タブ\tと改行\nと復帰\r\nと\\バックスラッシュ\\",
        std::string(3000, 'v'),
        " leading and trailing blanks ",
    };
    for (const auto& value : values) {
        ASSERT_TRUE(succeeded(registry().write_string(key, "値の名前", value)));
        EXPECT_EQ(text_or_error(registry().read_string(key, "値の名前")), value);
    }
}

TEST_F(UserRegistryTest, NamesInOneKeyAreIndependent) {
    ASSERT_TRUE(succeeded(registry().write_string(key, "Password", "p")));
    ASSERT_TRUE(succeeded(registry().write_string(key, "Other", "o")));
    ASSERT_TRUE(succeeded(registry().delete_value(key, "Other")));
    EXPECT_EQ(text_or_error(registry().read_string(key, "Password")), "p");
}

TEST_F(UserRegistryTest, KeysAndNamesIgnoreCase) {
    ASSERT_TRUE(succeeded(registry().write_string(key, "Password", "first")));
    ASSERT_TRUE(succeeded(registry().write_string(key, "password", "second")));
    std::string upper_key = key;
    std::transform(upper_key.begin(), upper_key.end(), upper_key.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    EXPECT_EQ(text_or_error(registry().read_string(upper_key, "PASSWORD")), "second");
    ASSERT_TRUE(succeeded(registry().delete_value(upper_key, "pAsSwOrD")));
    EXPECT_FALSE(registry().read_string(key, "Password").ok());
}

}  // namespace
