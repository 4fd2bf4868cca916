#include <gtest/gtest.h>

#include <algorithm>

#include "platform/environment.h"
#include "test_support.h"

namespace {

using platform::system_environment;
using platform_tests::ScopedEnvironmentVariable;

TEST(EnvironmentWinTest, NamesIgnoreCase) {
    ScopedEnvironmentVariable variable("Ravik_Platform_Test_Case", "値");
    EXPECT_EQ(system_environment().get("RAVIK_PLATFORM_TEST_CASE"), "値");
    EXPECT_EQ(system_environment().get("ravik_platform_test_case"), "値");
}

TEST(EnvironmentWinTest, AllSkipsTheCurrentFolderEntriesOfDrives) {
    const auto all = system_environment().all();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const auto& entry) { return entry.first.empty(); }));
    // Variables every Windows process has.
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& entry) {
        return entry.first == "SystemRoot" || entry.first == "SYSTEMROOT";
    }));
}

}  // namespace
