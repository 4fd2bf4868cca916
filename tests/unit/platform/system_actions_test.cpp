#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/system_actions.h"
#include "test_support.h"

namespace {

using platform::run_command_and_wait;
using platform::path_to_utf8;
using Status = platform::CommandOutcome::Status;
using platform_tests::TemporaryFolder;

// Arguments that survive only when the command line is built right.
const std::vector<std::string> AWKWARD_ARGUMENTS = {
    "plain", "two words", "", "quote\"inside", "trailing\\", "\\\"", "tab\there", "設定 フォルダ", "a\\\\b",
};

TEST(RunCommandAndWaitTest, ZeroExitStatusSucceeds) {
    const auto outcome = run_command_and_wait(path_to_utf8(platform_tests::child_program()), {"exit", "0"});
    EXPECT_EQ(outcome.status, Status::succeeded);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.error, "");
}

TEST(RunCommandAndWaitTest, NonZeroExitStatusFailsWithTheStatus) {
    const std::string program = path_to_utf8(platform_tests::child_program());
    for (int status : {1, 3, 42}) {
        const auto outcome = run_command_and_wait(program, {"exit", std::to_string(status)});
        EXPECT_EQ(outcome.status, Status::failed);
        EXPECT_EQ(outcome.exit_status, status);
        EXPECT_EQ(outcome.error, "Command '" + program + " exit " + std::to_string(status) +
                                     "' returned non-zero exit status " + std::to_string(status) + ".");
    }
}

TEST(RunCommandAndWaitTest, MissingProgramFailsToStart) {
    TemporaryFolder folder;
    const std::string program = path_to_utf8(folder.path() / "no-such-program");
    const auto outcome = run_command_and_wait(program, {"a", "b"});
    EXPECT_EQ(outcome.status, Status::failed_to_start);
    EXPECT_FALSE(outcome.ok());
    const std::string prefix = "Command '" + program + " a b' could not be started: ";
    EXPECT_TRUE(outcome.error.starts_with(prefix)) << outcome.error;
    EXPECT_GT(outcome.error.size(), prefix.size()) << "no system error text";
}

TEST(RunCommandAndWaitTest, ArgumentsArriveUnchangedAndTheCommandHasEndedOnReturn) {
    TemporaryFolder folder;
    const auto record_file = folder.path() / "record";
    std::vector<std::string> arguments = {"record", path_to_utf8(record_file)};
    arguments.insert(arguments.end(), AWKWARD_ARGUMENTS.begin(), AWKWARD_ARGUMENTS.end());
    const auto outcome = run_command_and_wait(path_to_utf8(platform_tests::child_program()), arguments);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    // Waited for: the file is there without polling.
    const auto text = platform_tests::read_text(record_file);
    ASSERT_TRUE(text.has_value());
    const auto record = platform_tests::parse_child_record(*text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments, AWKWARD_ARGUMENTS);
}

TEST(SystemActionsTest, AreAvailable) { EXPECT_TRUE(platform::system_actions().available()); }

}  // namespace
