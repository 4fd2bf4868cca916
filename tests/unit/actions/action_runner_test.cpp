#include <gtest/gtest.h>

#include "core/actions/action_runner.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/fake_platform.h"
#include "support/core/temp_folder.h"

namespace {

using test_support::FakeEnvironment;
using test_support::FakeShell;

struct ExpansionCase {
    const char* text;
    const char* expected;
};

TEST(EnvironmentExpansion, FollowsTheRunDialogRules) {
    const FakeEnvironment environment(
        {{"WINDIR", "C:\\Windows"}, {"Empty", ""}, {"TOOL-DIR", "D:\\t"}, {"A_1", "x"}});
    const ExpansionCase cases[] = {
        {"%WINDIR%\\notepad.exe", "C:\\Windows\\notepad.exe"},
        {"%windir%\\notepad.exe", "C:\\Windows\\notepad.exe"},
        {"%UNSET%\\a", "%UNSET%\\a"},
        {"100%% sure", "100% sure"},
        {"50% off", "50% off"},
        {"%WINDIR", "%WINDIR"},
        {"a%EMPTY%b", "ab"},
        {"${windir}\\x", "C:\\Windows\\x"},
        {"${UNSET}", "${UNSET}"},
        {"${WINDIR", "${WINDIR"},
        {"$WINDIR\\x", "C:\\Windows\\x"},
        {"$tool-dir\\y", "D:\\t\\y"},
        {"$a_1.txt", "x.txt"},
        {"$UNSET/z", "$UNSET/z"},
        {"cost $$5", "cost $5"},
        {"$ alone", "$ alone"},
        {"'%WINDIR%' %WINDIR%", "'%WINDIR%' C:\\Windows"},
        {"it's %WINDIR%", "it's %WINDIR%"},
        {"", ""},
        {"日本語\\%WINDIR%", "日本語\\C:\\Windows"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::expand_environment_variables(c.text, environment), c.expected) << c.text;
    }
}

struct HomeCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* text;
    const char* expected;
};

TEST(UserHomeExpansion, ReplacesOnlyALeadingTilde) {
    // On Linux the profile folder is $HOME and the login name $USER; on Windows %USERPROFILE% and
    // %USERNAME%. Both are set here so that the table holds on either system.
    const std::map<std::string, std::string> taro = {{"USERPROFILE", "C:\\Users\\taro"},
                                                     {"HOME", "C:\\Users\\taro"},
                                                     {"USERNAME", "taro"},
                                                     {"USER", "taro"}};
    const HomeCase cases[] = {
        {"lone tilde", taro, "~\\Documents\\memo.txt", "C:\\Users\\taro\\Documents\\memo.txt"},
        {"profile ending in a separator",
         {{"USERPROFILE", "C:\\Users\\taro\\"},
          {"HOME", "C:\\Users\\taro\\"},
          {"USERNAME", "taro"},
          {"USER", "taro"}},
         "~jiro\\x",
         "C:\\Users\\jiro\\x"},
        {"tilde alone", taro, "~", "C:\\Users\\taro"},
        {"own name", taro, "~taro/x", "C:\\Users\\taro/x"},
        {"other user beside the profile", taro, "~jiro\\x", "C:\\Users\\jiro\\x"},
        {"not leading", taro, "a~\\x", "a~\\x"},
        {"no profile", {}, "~\\x", "~\\x"},
        {"profile not named after the user",
         {{"USERPROFILE", "C:\\Users\\other"},
          {"HOME", "C:\\Users\\other"},
          {"USERNAME", "taro"},
          {"USER", "taro"}},
         "~jiro\\x",
         "~jiro\\x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::expand_user_home(c.text, FakeEnvironment(c.environment)), c.expected) << c.name;
    }
}

TEST(CustomAction, ErrorMessagesByShellResult) {
    struct Case {
        std::intptr_t code;
        const char* message;
    };
    for (const Case& c :
         {Case{2, "指定したファイルが見つかりません。"}, Case{3, "指定したパスが見つかりません。"},
          Case{5, "アクセスが拒否されました。"}, Case{8, "メモリ不足のため実行できません。"},
          Case{26, "共有違反が発生しました。"}, Case{27, "ファイルの関連付けが不完全です。"},
          Case{31, "ファイルの関連付けがありません。"}, Case{0, "ShellExecuteエラー: 0"},
          Case{32, "ShellExecuteエラー: 32"}, Case{11, "ShellExecuteエラー: 11"}}) {
        FakeShell shell;
        shell.result = c.code;
        const auto result = core::run_custom_action("tool.exe", "", FakeEnvironment(), shell);
        ASSERT_FALSE(result.ok()) << "code " << c.code << " must fail";
        EXPECT_EQ(result.error().message, c.message);
    }
    FakeShell shell;
    shell.result = 33;
    const auto result = core::run_custom_action("tool.exe", "", FakeEnvironment(), shell);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 33);
}

TEST(CustomAction, AnEmptyTargetFailsWithoutCallingTheShell) {
    const FakeEnvironment environment(std::map<std::string, std::string>{{"EMPTY", ""}});
    for (const char* target : {"", "   ", "\"\"", " \"\"\" ", "%EMPTY%"}) {
        FakeShell shell;
        const auto result = core::run_custom_action(target, "x", environment, shell);
        ASSERT_FALSE(result.ok()) << target;
        EXPECT_EQ(result.error().message, "実行するファイルまたはコマンドが設定されていません。");
        EXPECT_TRUE(shell.requests.empty()) << target;
    }
}

TEST(CustomAction, PreparesTargetArgumentsAndWorkingFolder) {
    test_support::TempFolder temp;
    std::filesystem::create_directories(temp / "Program Files" / "Tool");
    const std::string tool_folder = platform::path_to_utf8(temp / "Program Files" / "Tool");
    const FakeEnvironment environment({{"TOOLS", tool_folder}, {"NAME", "memo"}});

    FakeShell shell;
    const std::pair<std::string, std::string> actions[] = {
        {"  \"" + tool_folder + "/tool.exe\"  ", "   "},
        {"notepad.exe", "  \"%NAME%.txt\" -x "},
        {"%TOOLS%/tool.exe", ""},
        {platform::path_to_utf8(temp / "missing-folder" / "a.exe"), ""},
    };
    for (const auto& [target, arguments] : actions) {
        EXPECT_TRUE(core::run_custom_action(target, arguments, environment, shell).ok()) << target;
    }

    ASSERT_EQ(shell.requests.size(), 4u);
    EXPECT_EQ(shell.requests[0].file, tool_folder + "/tool.exe");
    EXPECT_EQ(shell.requests[0].parameters, std::nullopt) << "blank arguments are passed as none";
    EXPECT_EQ(shell.requests[0].directory, tool_folder);
    EXPECT_EQ(shell.requests[1].file, "notepad.exe");
    EXPECT_EQ(shell.requests[1].parameters, "\"memo.txt\" -x") << "quotes inside the arguments stay";
    EXPECT_EQ(shell.requests[1].directory, std::nullopt) << "a name without a folder gets no working folder";
    EXPECT_EQ(shell.requests[2].directory, tool_folder);
    EXPECT_EQ(shell.requests[3].directory, std::nullopt) << "a folder that does not exist is not used";
}

TEST(CustomAction, AWindowsStyleAbsolutePathTakesItsFolderWhereItExists) {
    // Under Wine C:\Windows exists and becomes the working folder; on Linux there is no such folder.
    const auto prepared = core::prepare_custom_action("C:\\Windows\\notepad.exe", "", FakeEnvironment());
    ASSERT_TRUE(prepared.ok()) << prepared.error().message;
    const core::ShellRequest& request = prepared.value();
    EXPECT_EQ(request.file, "C:\\Windows\\notepad.exe");
    if (std::filesystem::is_directory(platform::path_from_utf8("C:\\Windows"))) {
        EXPECT_EQ(request.directory, "C:\\Windows");
    } else {
        EXPECT_EQ(request.directory, std::nullopt);
    }
}

TEST(CustomAction, UnicodeWhiteSpaceIsTrimmedToo) {
    FakeShell shell;
    // Ideographic and no-break spaces, as a Japanese input method types them.
    const auto blank = core::run_custom_action("\u3000 \u3000", "", FakeEnvironment(), shell);
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.error().message, core::CUSTOM_ACTION_NO_TARGET_MESSAGE);
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(core::run_custom_action("\u3000notepad.exe\u00A0", "\u3000", FakeEnvironment(), shell).ok());
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, "notepad.exe");
    EXPECT_EQ(shell.requests[0].parameters, std::nullopt);
}

}  // namespace

namespace {

TEST(CustomActionWithTheSystemShell, AMissingFileIsReportedInJapanese) {
    test_support::TempFolder temp;
    const std::string missing = platform::path_to_utf8(temp / "存在しない.exe");
    const auto result =
        core::run_custom_action(missing, "", platform::system_environment(), platform::system_shell());
    ASSERT_FALSE(result.ok()) << "a missing file must fail";
    EXPECT_EQ(result.error().message, "指定したファイルが見つかりません。");
}

}  // namespace
