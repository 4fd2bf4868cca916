#include <gtest/gtest.h>

#include <algorithm>

#include "platform/environment.h"
#include "test_support.h"

namespace {

using platform::system_environment;
using platform_tests::ScopedEnvironmentVariable;

const std::string VARIABLE = "RAVIK_PLATFORM_TEST_VARIABLE";

TEST(EnvironmentTest, GetReturnsTheValueAsUtf8) {
    const std::vector<std::string> values = {
        "plain",
        "with blanks = and equals",
        "設定フォルダ",
        "C:\\Users\\ユーザー\\AppData\\Local",
        std::string(5000, 'x'),  // longer than any first guess at the size
    };
    for (const auto& value : values) {
        ScopedEnvironmentVariable variable(VARIABLE, value);
        EXPECT_EQ(system_environment().get(VARIABLE), value);
    }
}

TEST(EnvironmentTest, GetReturnsNothingForAMissingVariable) {
    ScopedEnvironmentVariable variable(VARIABLE, std::nullopt);
    EXPECT_EQ(system_environment().get(VARIABLE), std::nullopt);
}

TEST(EnvironmentTest, AllListsEachVariableOnceWithItsValue) {
    ScopedEnvironmentVariable variable(VARIABLE, "一覧の値");
    const auto all = system_environment().all();
    const auto count =
        std::count_if(all.begin(), all.end(), [](const auto& entry) { return entry.first == VARIABLE; });
    EXPECT_EQ(count, 1);
    const auto found =
        std::find_if(all.begin(), all.end(), [](const auto& entry) { return entry.first == VARIABLE; });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->second, "一覧の値");
    for (const auto& [name, value] : all) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('='), std::string::npos) << name;
    }
}

TEST(EnvironmentTest, AllAgreesWithGet) {
    for (const auto& [name, value] : system_environment().all()) {
        EXPECT_EQ(system_environment().get(name), value) << name;
    }
}

}  // namespace
