#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/system_actions.h"
#include "test_support.h"

namespace {

using platform::path_to_utf8;
using platform::run_command_and_wait;
using Kind = platform::CommandFailure::Kind;
using platform_tests::TemporaryFolder;

// Arguments that survive only when the command line is built right.
const std::vector<std::string> AWKWARD_ARGUMENTS = {
    "plain", "two words", "", "quote\"inside", "trailing\\", "\\\"", "tab\there", "設定 フォルダ", "a\\\\b",
};

TEST(RunCommandAndWaitTest, ZeroExitStatusSucceeds) {
    const auto outcome = run_command_and_wait(path_to_utf8(platform_tests::child_program()), {"exit", "0"});
    EXPECT_TRUE(platform_tests::succeeded(outcome));
}

TEST(RunCommandAndWaitTest, NonZeroExitStatusFailsWithTheStatus) {
    const std::string program = path_to_utf8(platform_tests::child_program());
    for (int status : {1, 3, 42}) {
        const auto outcome = run_command_and_wait(program, {"exit", std::to_string(status)});
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().kind, Kind::failed);
        EXPECT_EQ(outcome.error().exit_status, status);
        EXPECT_EQ(outcome.error().code, static_cast<std::uint32_t>(status));
        EXPECT_EQ(outcome.error().text, "Command '" + program + " exit " + std::to_string(status) +
                                            "' returned non-zero exit status " + std::to_string(status) +
                                            ".");
    }
}

TEST(RunCommandAndWaitTest, MissingProgramFailsToStart) {
    TemporaryFolder folder;
    const std::string program = path_to_utf8(folder.path() / "no-such-program");
    const auto outcome = run_command_and_wait(program, {"a", "b"});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().kind, Kind::not_started);
    EXPECT_NE(outcome.error().code, 0u) << "the system's error code";
    const std::string prefix = "Command '" + program + " a b' could not be started: ";
    EXPECT_TRUE(outcome.error().text.starts_with(prefix)) << outcome.error().text;
    EXPECT_GT(outcome.error().text.size(), prefix.size()) << "no system error text";
}

TEST(RunCommandAndWaitTest, ArgumentsArriveUnchangedAndTheCommandHasEndedOnReturn) {
    TemporaryFolder folder;
    const auto record_file = folder.path() / "record";
    std::vector<std::string> arguments = {"record", path_to_utf8(record_file)};
    arguments.insert(arguments.end(), AWKWARD_ARGUMENTS.begin(), AWKWARD_ARGUMENTS.end());
    const auto outcome = run_command_and_wait(path_to_utf8(platform_tests::child_program()), arguments);
    ASSERT_TRUE(platform_tests::succeeded(outcome));
    // Waited for: the file is there without polling.
    const auto text = platform_tests::read_text(record_file);
    ASSERT_TRUE(text.has_value());
    const auto record = platform_tests::parse_child_record(*text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments, AWKWARD_ARGUMENTS);
}

TEST(SystemActionsTest, AreAvailable) {
    EXPECT_TRUE(platform::system_actions().available());
}

}  // namespace
