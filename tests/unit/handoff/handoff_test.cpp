#include <gtest/gtest.h>

#include <regex>

#include "core/handoff/handoff.h"
#include "platform/executable_name.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"

namespace {

using test_support::TempFolder;

constexpr double MADE_AT = 1'800'000'000.0;

class UnlockToken : public testing::Test {
  protected:
    std::filesystem::path file() const { return folder / "ravik_unlock_auth.json"; }
    std::string make() { return core::create_unlock_auth_token(file(), MADE_AT).value(); }
    bool accept(const std::optional<std::string>& token, double now) {
        return core::consume_unlock_auth_token(file(), token, now);
    }

    TempFolder folder;
};

TEST_F(UnlockToken, IsWrittenOnOneLineWithFortyThreeUrlSafeCharacters) {
    const std::string token = make();
    EXPECT_TRUE(std::regex_match(token, std::regex("[A-Za-z0-9_-]{43}"))) << token;
    EXPECT_EQ(test_support::read_bytes(file()),
              "{\"token\": \"" + token + "\", \"created_at\": 1800000000.0}");
    EXPECT_NE(make(), token) << "each token is new and overwrites the file";
}

TEST_F(UnlockToken, AFileThatCannotBeWrittenFailsWithTheSystemsText) {
    const auto token = core::create_unlock_auth_token(folder / "missing" / "ravik_unlock_auth.json", MADE_AT);
    ASSERT_FALSE(token.ok());
    EXPECT_FALSE(token.error().message.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(UnlockToken, AgeLimitsAreInclusiveAndTheFutureIsRefused) {
    struct Case {
        const char* name;
        double now;
        bool accepted;
    };
    for (const Case& c :
         {Case{"just made", MADE_AT, true}, Case{"exactly 120 s", MADE_AT + 120.0, true},
          Case{"120.001 s", MADE_AT + 120.001, false}, Case{"in the future", MADE_AT - 0.5, false}}) {
        const std::string token = make();
        EXPECT_EQ(accept(token, c.now), c.accepted) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file())) << c.name;
    }
}

TEST_F(UnlockToken, IsAcceptedOnlyOnce) {
    const std::string token = make();
    EXPECT_TRUE(accept(token, MADE_AT + 1));
    EXPECT_FALSE(accept(token, MADE_AT + 2));
}

TEST_F(UnlockToken, ATokenDifferingInOneCharacterAnywhereIsRefused) {
    for (const std::size_t position : {std::size_t{0}, std::size_t{21}, std::size_t{42}}) {
        std::string token = make();
        token[position] = token[position] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(accept(token, MADE_AT + 1)) << "changed at " << position;
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

TEST_F(UnlockToken, BadFilesAreRefusedAndDeletedAllTheSame) {
    const std::string token = "abc";
    for (const std::string& content :
         {std::string("{\"token\": \"other\", \"created_at\": 1800000000.0}"), std::string("not json"),
          std::string("[\"abc\"]"), std::string("{\"token\": \"ABC\", \"created_at\": 1800000000.0}"),
          std::string("{\"token\": \"abc\", \"created_at\": \"yesterday\"}"),
          std::string("{\"token\": \"abc\"}"), std::string("{\"token\": 1, \"created_at\": 1800000000.0}")}) {
        folder.write("ravik_unlock_auth.json", content);
        EXPECT_FALSE(accept(token, MADE_AT + 1)) << content;
        EXPECT_FALSE(std::filesystem::exists(file())) << content;
    }
}

TEST_F(UnlockToken, AFileNestedTooDeeplyIsRefusedAndDeleted) {
    // The token's object, an extra member and `levels` arrays inside it: `levels` + 1 deep.
    const auto with_nesting = [](std::size_t levels) {
        return "{\"token\": \"abc\", \"created_at\": 1800000000.0, \"extra\": " + std::string(levels, '[') +
               std::string(levels, ']') + "}";
    };
    struct Case {
        std::size_t levels;
        bool accepted;
    };
    for (const Case& c : {Case{63, true}, Case{64, false}, Case{200'000, false}}) {
        folder.write("ravik_unlock_auth.json", with_nesting(c.levels));
        EXPECT_EQ(accept("abc", MADE_AT + 1), c.accepted) << c.levels;
        EXPECT_FALSE(std::filesystem::exists(file())) << c.levels;
    }
}

TEST_F(UnlockToken, AFolderInPlaceOfTheFileIsRefused) {
    folder.write("ravik_unlock_auth.json/inside", "x");
    bool accepted = true;
    EXPECT_NO_THROW(accepted = accept("abc", MADE_AT));
    EXPECT_FALSE(accepted);
}

TEST_F(UnlockToken, AnyJsonLayoutAndANumericTextAreRead) {
    folder.write("ravik_unlock_auth.json",
                 "{\n  \"created_at\": \" 1800000000.5 \",\n  \"token\": \"abc\"\n}");
    EXPECT_TRUE(accept("abc", MADE_AT + 60));
}

TEST_F(UnlockToken, AMissingOrEmptyTokenLeavesTheFileAlone) {
    make();
    EXPECT_FALSE(accept(std::nullopt, MADE_AT));
    EXPECT_FALSE(accept("", MADE_AT));
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(UnlockToken, TheCommandLineDecidesWhetherTheFileIsRead) {
    const std::string token = make();
    const std::string program = "Mirevane";
    // Without --from-ravik-unlock the file is neither read nor deleted.
    EXPECT_FALSE(core::accept_unlock_from_command_line({program, "--unlock-token", token}, file(), MADE_AT));
    EXPECT_TRUE(std::filesystem::exists(file()));
    // --unlock-token as the last argument gives no token: the file stays.
    EXPECT_FALSE(core::accept_unlock_from_command_line(
        {program, token, "--from-ravik-unlock", "--unlock-token"}, file(), MADE_AT));
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_TRUE(core::accept_unlock_from_command_line(
        {program, "--unlock-token", token, "--x", "--from-ravik-unlock", "--unlock-token", "other"}, file(),
        MADE_AT))
        << "the value after the first --unlock-token counts, the flag anywhere";
}

TEST(CommandLine, OptionValues) {
    const std::vector<std::string> arguments = {"prog", "--a", "1", "--b"};
    EXPECT_EQ(core::get_cli_option(arguments, "--a"), "1");
    EXPECT_EQ(core::get_cli_option(arguments, "--b"), std::nullopt);
    EXPECT_EQ(core::get_cli_option(arguments, "--c"), std::nullopt);
    EXPECT_TRUE(core::has_cli_flag(arguments, "--b"));
    EXPECT_FALSE(core::has_cli_flag(arguments, "--B"));
}

TEST(ResumeFlag, WrittenWithTheTimeAndConsumedOnce) {
    TempFolder folder;
    const auto flag = folder / "ravik_resume_now.flag";
    std::vector<std::string> lines;
    ASSERT_TRUE(
        core::request_resume(flag, 1800000000.25, [&](std::string_view l) { lines.emplace_back(l); }));
    EXPECT_EQ(test_support::read_bytes(flag), "1800000000.25");
    EXPECT_TRUE(core::consume_resume_request(flag));
    EXPECT_FALSE(core::consume_resume_request(flag));
    EXPECT_TRUE(lines.empty());
}

TEST(ResumeFlag, AnEmptyFileIsARequest) {
    TempFolder folder;
    const auto flag = folder.write("ravik_resume_now.flag", "");
    EXPECT_TRUE(core::consume_resume_request(flag));
}

TEST(ResumeFlag, AFlagThatCannotBeDeletedIsNoRequestAndStays) {
    TempFolder folder;
    // A non-empty folder of that name cannot be deleted, whoever asks.
    folder.write("ravik_resume_now.flag/keep", "x");
    EXPECT_FALSE(core::consume_resume_request(folder / "ravik_resume_now.flag"));
    EXPECT_TRUE(std::filesystem::exists(folder / "ravik_resume_now.flag"));
}

TEST(ResumeFlag, AFailedWriteIsReported) {
    TempFolder folder;
    std::vector<std::string> lines;
    EXPECT_FALSE(core::request_resume(folder / "missing" / "ravik_resume_now.flag", 1.0,
                                      [&](std::string_view l) { lines.emplace_back(l); }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Failed to request Ravik resume: ")) << lines[0];
}

class ProgramStarts : public testing::Test {
  protected:
    std::filesystem::path program(const char* name) const {
        return folder / platform::executable_file_name(name);
    }
    core::ConsoleSink console() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }

    TempFolder folder;
    test_support::FakeProcessLauncher launcher;
    std::vector<std::string> lines;
};

TEST_F(ProgramStarts, TheMonitorIsStartedDetachedWithoutArguments) {
    folder.write(platform::executable_file_name("Ravik"), "");
    const auto start = core::launch_ravik_monitor(folder.path(), launcher, console());
    EXPECT_TRUE(start.started());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, program("Ravik"));
    EXPECT_TRUE(launcher.starts[0].arguments.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"Starting Ravik.exe at: " + program("Ravik").string()});
}

TEST_F(ProgramStarts, AMissingMonitorIsAWarningAndAMissingSettingsProgramAnError) {
    const auto monitor = core::launch_ravik_monitor(folder.path(), launcher, console());
    EXPECT_EQ(monitor.status, core::ProgramStart::Status::missing);
    EXPECT_EQ(monitor.title, "警告");
    EXPECT_EQ(monitor.severity, core::Severity::warning);
    EXPECT_EQ(monitor.message, "Ravik.exeが見つかりませんでした: " + program("Ravik").string());

    bool token_made = false;
    const auto settings = core::start_settings_program(
        folder.path(), launcher,
        [&] {
            token_made = true;
            return std::string("t");
        },
        console());
    EXPECT_EQ(settings.status, core::ProgramStart::Status::missing);
    EXPECT_EQ(settings.title, "エラー");
    EXPECT_EQ(settings.severity, core::Severity::error);
    EXPECT_EQ(settings.message, "Mirevane.exeが見つかりませんでした: " + program("Mirevane").string());
    EXPECT_FALSE(token_made);
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProgramStarts, FailuresToStartAreErrors) {
    folder.write(platform::executable_file_name("Ravik"), "");
    folder.write(platform::executable_file_name("Mirevane"), "");
    launcher.succeed = false;
    const auto monitor = core::launch_ravik_monitor(folder.path(), launcher, console());
    EXPECT_EQ(monitor.title, "エラー");
    EXPECT_EQ(monitor.severity, core::Severity::error);
    EXPECT_EQ(monitor.message, "Ravik.exeの起動に失敗しました: Access is denied.");

    const auto settings = core::start_settings_program(
        folder.path(), launcher, [] { return std::string("t"); }, console());
    EXPECT_EQ(settings.message, "Mirevane.exeの起動に失敗しました: Access is denied.");

    launcher.succeed = true;
    const auto no_token = core::start_settings_program(
        folder.path(), launcher, []() -> core::Result<std::string> { return core::Failure{"disk full"}; },
        console());
    EXPECT_EQ(no_token.status, core::ProgramStart::Status::failed);
    EXPECT_EQ(no_token.message, "Mirevane.exeの起動に失敗しました: disk full");
}

TEST_F(ProgramStarts, TheSettingsProgramGetsTheTokenOnItsCommandLine) {
    folder.write(platform::executable_file_name("Mirevane"), "");
    const auto start = core::start_settings_program(
        folder.path(), launcher, [] { return std::string("TOKEN"); }, console());
    EXPECT_TRUE(start.started());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments,
              (std::vector<std::string>{"--from-ravik-unlock", "--unlock-token", "TOKEN"}));
    EXPECT_EQ(lines, std::vector<std::string>{"Starting Mirevane.exe at: " + program("Mirevane").string()});
}

}  // namespace
