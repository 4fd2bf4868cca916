#include <gtest/gtest.h>

#include "platform/common/command_outcome.h"

namespace {

using Status = platform::CommandOutcome::Status;

TEST(CommandOutcomeTest, NotStartedNamesTheCommandAndTheReason) {
    const auto outcome =
        platform::command_not_started("shutdown", {"/s", "/t", "0", "/f"}, "Access is denied.");
    EXPECT_EQ(outcome.status, Status::failed_to_start);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error, "Command 'shutdown /s /t 0 /f' could not be started: Access is denied.");
}

TEST(CommandOutcomeTest, EndedReportsTheExitStatus) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        int exit_status;
        Status status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"systemctl", {"suspend"}, 0, Status::succeeded, ""},
        {"systemctl",
         {"poweroff"},
         1,
         Status::failed,
         "Command 'systemctl poweroff' returned non-zero exit status 1."},
        {"rundll32.exe",
         {"powrprof.dll,SetSuspendState", "0,1,0"},
         5,
         Status::failed,
         "Command 'rundll32.exe powrprof.dll,SetSuspendState 0,1,0' returned non-zero exit status 5."},
        {"tool",
         {},
         -1073741819,
         Status::failed,
         "Command 'tool' returned non-zero exit status -1073741819."},
    };
    for (const auto& c : cases) {
        const auto outcome = platform::command_ended(c.program, c.arguments, c.exit_status);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.exit_status, c.exit_status);
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST(CommandOutcomeTest, KilledReportsTheSignal) {
    const auto outcome = platform::command_killed("loginctl", {"lock-session"}, 9);
    EXPECT_EQ(outcome.status, Status::failed);
    EXPECT_EQ(outcome.exit_status, -9);
    EXPECT_EQ(outcome.error, "Command 'loginctl lock-session' died with signal 9.");
}

TEST(CommandOutcomeTest, DisplayJoinsWithBlanksWithoutQuoting) {
    EXPECT_EQ(platform::command_for_display("prog", {}), "prog");
    EXPECT_EQ(platform::command_for_display("prog", {"a b", ""}), "prog a b ");
}

}  // namespace
