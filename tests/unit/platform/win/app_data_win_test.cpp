#include <gtest/gtest.h>

#include "platform/app_data.h"
#include "support/core/fake_environment.h"

namespace {

using test_support::FakeEnvironment;

TEST(AppDataWinTest, LocalAppDataIsNothingWithoutTheVariable) {
    const std::vector<std::map<std::string, std::string>> cases = {
        {{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "C:\\xdg"}, {"USERPROFILE", "C:\\Users\\u"}},
        {{"XDG_DATA_HOME", "C:\\xdg"}, {"HOME", "C:\\Users\\u"}},
    };
    for (const auto& variables : cases) {
        EXPECT_EQ(platform::local_app_data_folder(FakeEnvironment(variables)), std::nullopt);
    }
}

}  // namespace
