#include <gtest/gtest.h>

#include "platform/posix/detached_spawn.h"
#include "platform/system_actions.h"
#include "stand_in_commands.h"

namespace {

using platform::run_command_and_wait;
using Status = platform::CommandOutcome::Status;
using platform_tests::StandInCommands;

TEST(RunCommandAndWaitPosixTest, ExitStatusesOfHarmlessCommands) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        Status status;
        int exit_status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"true", {}, Status::succeeded, 0, ""},
        {"false", {}, Status::failed, 1, "Command 'false' returned non-zero exit status 1."},
        {"sh",
         {"-c", "exit 3"},
         Status::failed,
         3,
         "Command 'sh -c exit 3' returned non-zero exit status 3."},
        {"sh",
         {"-c", "kill -TERM $$"},
         Status::failed,
         -15,
         "Command 'sh -c kill -TERM $$' died with signal 15."},
    };
    for (const auto& c : cases) {
        const auto outcome = run_command_and_wait(c.program, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.program;
        EXPECT_EQ(outcome.exit_status, c.exit_status) << c.program;
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST(RunCommandAndWaitPosixTest, ProgramMissingFromPathFailsToStart) {
    // Only folders that can be searched, so that the reason is the missing program and not a folder
    // this user may not enter.
    StandInCommands stand_ins;
    stand_ins.use_only_stand_ins();
    const auto outcome = run_command_and_wait("ravik-no-such-program", {"x"});
    EXPECT_EQ(outcome.status, Status::failed_to_start);
    EXPECT_EQ(outcome.error,
              "Command 'ravik-no-such-program x' could not be started: No such file or directory");
}

// The real commands would lock, suspend or power off this machine: every test here first makes sure
// that the stand-ins are the ones found.
class SystemActionsPosixTest : public testing::Test {
protected:
    void check_no_real_command_is_reached() {
        for (const auto* name : {"loginctl", "systemctl"}) {
            const auto found = platform::posix::find_on_path(name);
            ASSERT_FALSE(found && found->parent_path() != stand_ins.folder())
                << "a real " << name << " would be reached: " << found->string();
        }
    }

    StandInCommands stand_ins;
};

TEST_F(SystemActionsPosixTest, ActionsRunTheirCommands) {
    stand_ins.add("loginctl");
    stand_ins.add("systemctl");
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    EXPECT_TRUE(actions.lock_workstation());
    EXPECT_TRUE(actions.sleep().ok());
    EXPECT_TRUE(actions.shut_down().ok());
    EXPECT_EQ(stand_ins.recorded(), "loginctl lock-session\nsystemctl suspend\nsystemctl poweroff\n");
}

TEST_F(SystemActionsPosixTest, FailingCommandsAreReported) {
    stand_ins.add("loginctl", 1);
    stand_ins.add("systemctl", 4);
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    EXPECT_FALSE(actions.lock_workstation());
    const auto sleep = actions.sleep();
    EXPECT_EQ(sleep.status, Status::failed);
    EXPECT_EQ(sleep.exit_status, 4);
    EXPECT_EQ(sleep.error, "Command 'systemctl suspend' returned non-zero exit status 4.");
    const auto shut_down = actions.shut_down();
    EXPECT_EQ(shut_down.error, "Command 'systemctl poweroff' returned non-zero exit status 4.");
}

TEST_F(SystemActionsPosixTest, MissingCommandsFailToStart) {
    stand_ins.use_only_stand_ins();
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    EXPECT_FALSE(actions.lock_workstation());
    const auto sleep = actions.sleep();
    EXPECT_EQ(sleep.status, Status::failed_to_start);
    EXPECT_EQ(sleep.error, "Command 'systemctl suspend' could not be started: No such file or directory");
    EXPECT_EQ(actions.shut_down().status, Status::failed_to_start);
}

}  // namespace
