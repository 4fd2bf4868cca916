#include <gtest/gtest.h>

#include "platform/environment.h"
#include "test_support.h"

namespace {

using platform::system_environment;
using platform_tests::ScopedEnvironmentVariable;

TEST(EnvironmentPosixTest, NamesAreCaseSensitive) {
    ScopedEnvironmentVariable upper("RAVIK_PLATFORM_TEST_CASE", "upper");
    ScopedEnvironmentVariable lower("ravik_platform_test_case", std::nullopt);
    EXPECT_EQ(system_environment().get("RAVIK_PLATFORM_TEST_CASE"), "upper");
    EXPECT_EQ(system_environment().get("ravik_platform_test_case"), std::nullopt);
}

TEST(EnvironmentPosixTest, EmptyValueIsNotMissing) {
    ScopedEnvironmentVariable empty("RAVIK_PLATFORM_TEST_EMPTY", "");
    EXPECT_EQ(system_environment().get("RAVIK_PLATFORM_TEST_EMPTY"), "");
}

}  // namespace
