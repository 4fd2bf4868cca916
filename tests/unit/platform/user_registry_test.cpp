#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/user_registry.h"
#include "test_support.h"

namespace {

using platform_tests::ScopedEnvironmentVariable;
using platform_tests::TemporaryFolder;

// The current user's registry: HKEY_CURRENT_USER on Windows, a file under a temporary XDG config home
// on Linux. Each test has a key of its own.
class UserRegistryTest : public testing::Test {
protected:
    void TearDown() override {
        std::string error;
        for (const auto* name : {"Password", "password", "Other", "値の名前"}) {
            registry().delete_value(key, name, error);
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
    std::string error;
    ASSERT_TRUE(registry().write_string(key, "Password", "c2FsdA==:aGFzaA==", error)) << error;
    EXPECT_EQ(registry().read_string(key, "Password", error), "c2FsdA==:aGFzaA==") << error;

    ASSERT_TRUE(registry().write_string(key, "Password", "", error)) << error;
    EXPECT_EQ(registry().read_string(key, "Password", error), "") << error;

    ASSERT_TRUE(registry().delete_value(key, "Password", error)) << error;
    error.clear();
    EXPECT_EQ(registry().read_string(key, "Password", error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(UserRegistryTest, MissingKeyOrValueReadsAsNothingWithAText) {
    std::string error;
    EXPECT_EQ(registry().read_string(key, "Password", error), std::nullopt);
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(registry().write_string(key, "Other", "x", error)) << error;
    error.clear();
    EXPECT_EQ(registry().read_string(key, "Password", error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(UserRegistryTest, DeletingAMissingValueSucceeds) {
    std::string error;
    EXPECT_TRUE(registry().delete_value(key, "Password", error)) << error;
    ASSERT_TRUE(registry().write_string(key, "Other", "x", error)) << error;
    EXPECT_TRUE(registry().delete_value(key, "Password", error)) << error;
    EXPECT_EQ(registry().read_string(key, "Other", error), "x") << error;
}

TEST_F(UserRegistryTest, ValuesOfAnyTextSurvive) {
    const std::vector<std::string> values = {
        "\"C:\\Program Files\\Ravik\\Ravik.exe\" --autostart",
        "タブ\tと改行\nと復帰\r\nと\\バックスラッシュ\\",
        std::string(3000, 'v'),
        " leading and trailing blanks ",
    };
    for (const auto& value : values) {
        std::string error;
        ASSERT_TRUE(registry().write_string(key, "値の名前", value, error)) << error;
        EXPECT_EQ(registry().read_string(key, "値の名前", error), value) << error;
    }
}

TEST_F(UserRegistryTest, NamesInOneKeyAreIndependent) {
    std::string error;
    ASSERT_TRUE(registry().write_string(key, "Password", "p", error)) << error;
    ASSERT_TRUE(registry().write_string(key, "Other", "o", error)) << error;
    ASSERT_TRUE(registry().delete_value(key, "Other", error)) << error;
    EXPECT_EQ(registry().read_string(key, "Password", error), "p") << error;
}

TEST_F(UserRegistryTest, KeysAndNamesIgnoreCase) {
    std::string error;
    ASSERT_TRUE(registry().write_string(key, "Password", "first", error)) << error;
    ASSERT_TRUE(registry().write_string(key, "password", "second", error)) << error;
    std::string upper_key = key;
    std::transform(upper_key.begin(), upper_key.end(), upper_key.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    EXPECT_EQ(registry().read_string(upper_key, "PASSWORD", error), "second") << error;
    ASSERT_TRUE(registry().delete_value(upper_key, "pAsSwOrD", error)) << error;
    EXPECT_EQ(registry().read_string(key, "Password", error), std::nullopt);
}

}  // namespace
