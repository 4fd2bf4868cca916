#include <gtest/gtest.h>

#include "platform/common/command_outcome.h"

namespace {

using Kind = platform::CommandFailure::Kind;

TEST(CommandOutcomeTest, NotStartedNamesTheCommandAndTheReason) {
    const auto failure =
        platform::command_not_started("shutdown", {"/s", "/t", "0", "/f"}, {5, "Access is denied."});
    EXPECT_EQ(failure.kind, Kind::not_started);
    EXPECT_EQ(failure.code, 5u) << "the system's error code is kept";
    EXPECT_EQ(failure.text, "Command 'shutdown /s /t 0 /f' could not be started: Access is denied.");
}

TEST(CommandOutcomeTest, EndedReportsTheExitStatus) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        int exit_status;
        bool succeeded;
        std::uint32_t code;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"systemctl", {"suspend"}, 0, true, 0, ""},
        {"systemctl",
         {"poweroff"},
         1,
         false,
         1,
         "Command 'systemctl poweroff' returned non-zero exit status 1."},
        {"rundll32.exe",
         {"powrprof.dll,SetSuspendState", "0,1,0"},
         5,
         false,
         5,
         "Command 'rundll32.exe powrprof.dll,SetSuspendState 0,1,0' returned non-zero exit status 5."},
        {"tool",
         {},
         -1073741819,
         false,
         0xC0000005u,
         "Command 'tool' returned non-zero exit status -1073741819."},
    };
    for (const auto& c : cases) {
        const auto outcome = platform::command_ended(c.program, c.arguments, c.exit_status);
        ASSERT_EQ(outcome.ok(), c.succeeded) << c.program;
        if (!outcome.ok()) {
            EXPECT_EQ(outcome.error().kind, Kind::failed);
            EXPECT_EQ(outcome.error().exit_status, c.exit_status);
            EXPECT_EQ(outcome.error().code, c.code);
            EXPECT_EQ(outcome.error().text, c.error);
        }
    }
}

TEST(CommandOutcomeTest, KilledReportsTheSignal) {
    const auto failure = platform::command_killed("loginctl", {"lock-session"}, 9);
    EXPECT_EQ(failure.kind, Kind::failed);
    EXPECT_EQ(failure.exit_status, -9);
    EXPECT_EQ(failure.code, 137u) << "128 plus the signal, as shells give it";
    EXPECT_EQ(failure.text, "Command 'loginctl lock-session' died with signal 9.");
}

TEST(CommandOutcomeTest, DisplayJoinsWithBlanksWithoutQuoting) {
    EXPECT_EQ(platform::command_for_display("prog", {}), "prog");
    EXPECT_EQ(platform::command_for_display("prog", {"a b", ""}), "prog a b ");
}

}  // namespace
