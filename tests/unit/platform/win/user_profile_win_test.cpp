#include <gtest/gtest.h>

#include "platform/user_profile.h"
#include "support/core/fake_environment.h"

namespace {

TEST(UserProfileWinTest, ProfileFolderFromUserProfileElseHomeDriveAndHomePath) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {{{"USERPROFILE", "C:\\Users\\太郎"}, {"HOMEDRIVE", "D:"}, {"HOMEPATH", "\\Home"}},
         "C:\\Users\\太郎"},
        {{{"HOMEDRIVE", "D:"}, {"HOMEPATH", "\\Users\\花子"}}, "D:\\Users\\花子"},
        // A profile on a network share has no drive.
        {{{"HOMEPATH", "\\\\server\\home\\jiro"}}, "\\\\server\\home\\jiro"},
        {{{"HOMEDRIVE", "D:"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const test_support::FakeEnvironment environment(c.variables);
        EXPECT_EQ(platform::user_profile_folder(environment), c.folder) << c.folder.value_or("(none)");
    }
}

TEST(UserProfileWinTest, UserNameIsUserName) {
    using Variables = std::map<std::string, std::string>;
    EXPECT_EQ(
        platform::user_name(test_support::FakeEnvironment(Variables{{"USERNAME", "太郎"}, {"USER", "x"}})),
        "太郎");
    EXPECT_EQ(platform::user_name(test_support::FakeEnvironment(Variables{{"USER", "x"}})), std::nullopt);
}

}  // namespace
