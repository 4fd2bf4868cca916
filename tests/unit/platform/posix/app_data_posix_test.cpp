#include <gtest/gtest.h>

#include "platform/app_data.h"
#include "support/core/fake_environment.h"

namespace {

using test_support::FakeEnvironment;

TEST(AppDataPosixTest, LocalAppDataFallsBackToTheXdgDataHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases = {
        {{{"LOCALAPPDATA", "/data/local"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/data/local"},
        {{{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg"},
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share"},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::local_app_data_folder(FakeEnvironment(c.variables)), c.expected);
    }
}

}  // namespace
