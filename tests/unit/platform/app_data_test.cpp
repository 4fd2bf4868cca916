#include <gtest/gtest.h>

#include <map>

#include "platform/app_data.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"

namespace {

using platform::path_to_utf8;
using test_support::FakeEnvironment;

std::optional<std::string> as_text(const std::optional<std::filesystem::path>& path) {
    return path ? std::optional<std::string>(path_to_utf8(*path)) : std::nullopt;
}

TEST(AppDataTest, LocalAppDataIsTakenFromTheVariable) {
    const FakeEnvironment environment({{"LOCALAPPDATA", "/home/ユーザー/AppData/Local"},
                                       {"XDG_DATA_HOME", "/elsewhere"},
                                       {"HOME", "/home/user"}});
    EXPECT_EQ(as_text(platform::local_app_data_folder(environment)), "/home/ユーザー/AppData/Local");
}

TEST(AppDataTest, RoamingAppDataIsTakenFromTheVariableWhenSetAndNotEmpty) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"APPDATA", "C:\\Users\\ユーザー\\AppData\\Roaming"}}, "C:\\Users\\ユーザー\\AppData\\Roaming"},
        {{{"APPDATA", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(as_text(platform::roaming_app_data_folder(FakeEnvironment(c.variables))), c.expected);
    }
}

}  // namespace
