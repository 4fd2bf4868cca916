// What the installer asks of the settings program on its command line: the administrator's password before
// a removal, and the monitor's login entry made again from settings kept through a reinstallation.

#include "settings/installer_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/handoff/password_store.h"
#include "core/settings/autostart_setting.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"
#include "support/widgets/scripted_prompts.h"

namespace {

using settings::INSTALLER_FAILED;
using settings::INSTALLER_NO;
using settings::INSTALLER_YES;
using settings::InstallerRequest;

TEST(InstallerRequest, IsNamedByItsOptionAnywhereAmongTheArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<InstallerRequest> request;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"--from-ravik-unlock"}, std::nullopt},
        {{"--authorize-removal"}, InstallerRequest::authorize_removal},
        {{"--restore-autostart"}, InstallerRequest::restore_autostart},
        {{"-platform", "windows", "--authorize-removal"}, InstallerRequest::authorize_removal},
        {{"--authorize-removal=1"}, std::nullopt},
        {{"--Restore-Autostart"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::installer_request(c.arguments), c.request) << testing::PrintToString(c.arguments);
    }
}

class AuthorizeRemoval : public testing::Test {
  protected:
    void set_password(const std::string& password) {
        registry.values[{std::string(core::PASSWORD_REGISTRY_KEY), std::string(core::PASSWORD_VALUE_NAME)}] =
            core::make_password_value(password, 1000).value();
    }
    int ask() {
        return settings::authorize_removal(registry, prompts,
                                           [this](std::string_view line) { console.emplace_back(line); });
    }

    test_support::FakeUserRegistry registry;
    test_support::ScriptedPrompts prompts;
    std::vector<std::string> console;
};

TEST_F(AuthorizeRemoval, WithoutAPasswordIsAllowedWithoutAPrompt) {
    EXPECT_EQ(ask(), INSTALLER_YES);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(AuthorizeRemoval, WithAPasswordAsksForItAndAnswersByWhatWasTyped) {
    struct Case {
        std::optional<bool> right_password;  // nothing: the prompt is cancelled
        int status;
    };
    for (const Case& c :
         {Case{true, INSTALLER_YES}, Case{false, INSTALLER_NO}, Case{std::nullopt, INSTALLER_NO}}) {
        prompts.shown.clear();
        console.clear();
        set_password("secret");
        if (c.right_password) {
            prompts.passwords.push_back(*c.right_password);
        }
        EXPECT_EQ(ask(), c.status);
        ASSERT_EQ(prompts.shown.size(), 1U);
        EXPECT_EQ(prompts.shown[0].kind, "password");
        EXPECT_EQ(prompts.shown[0].text, settings::REMOVAL_AUTH_MESSAGE);
        for (const std::string& line : console) {
            EXPECT_EQ(line.find("pbkdf2"), std::string::npos)
                << "nothing of the stored value is written: " << line;
        }
    }
}

class RestoreAutostart : public testing::Test {
  protected:
    RestoreAutostart() : environment({{"LOCALAPPDATA", platform::path_to_utf8(folder.path() / "local")}}) {}

    void keep_settings(const std::string& text) const { folder.write("local/Mirevane/Mirevane.json", text); }
    int restore() {
        return settings::restore_autostart(environment, folder.path() / "bin", autostart,
                                           [this](std::string_view line) { console.emplace_back(line); });
    }
    std::string monitor_command() const {
        return core::autostart_command(core::monitor_program_in(folder.path() / "bin"));
    }

    test_support::TempFolder folder;
    test_support::FakeEnvironment environment;
    test_support::FakeAutostart autostart;
    std::vector<std::string> console;
};

TEST_F(RestoreAutostart, SettingsThatAskForTheMonitorAtLoginMakeTheEntryForTheInstalledMonitor) {
    keep_settings("{\r\n    \"auto_start\": true,\r\n    \"countdown_seconds\": 15\r\n}\r\n");
    EXPECT_EQ(restore(), INSTALLER_YES);
    ASSERT_EQ(autostart.entries.count("RavikApp"), 1U);
    EXPECT_EQ(autostart.entries["RavikApp"].command, monitor_command());
}

TEST_F(RestoreAutostart, AnythingElseLeavesTheEntryAsItIs) {
    struct Case {
        const char* what;
        std::optional<std::string> settings;  // nothing: no settings file
    };
    const std::vector<Case> cases = {
        {"no settings", std::nullopt},
        {"switched off", "{\"auto_start\": false}"},
        {"not said", "{\"countdown_seconds\": 15}"},
        {"not a yes or no", "{\"auto_start\": \"true\"}"},
        {"not a document", "{\"auto_start\": true"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.path() / "local");
        if (c.settings) {
            keep_settings(*c.settings);
        }
        autostart.entries = {{"RavikApp", {"Ravik", "\"C:\\elsewhere\\Ravik.exe\""}}};
        EXPECT_EQ(restore(), INSTALLER_NO) << c.what;
        EXPECT_EQ(autostart.entries["RavikApp"].command, "\"C:\\elsewhere\\Ravik.exe\"") << c.what;
    }
}

TEST_F(RestoreAutostart, AnEntryThatCannotBeMadeIsAFailure) {
    keep_settings("{\"auto_start\": true}");
    autostart.failure = platform::AutostartFailure{{5, "Access is denied."}, true};
    EXPECT_EQ(restore(), INSTALLER_FAILED);
    EXPECT_TRUE(autostart.entries.empty());
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("could not"), std::string::npos) << console.back();
}

}  // namespace
