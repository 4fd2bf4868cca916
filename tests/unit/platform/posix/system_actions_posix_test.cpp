#include <gtest/gtest.h>

#include <cerrno>

#include "platform/posix/detached_spawn.h"
#include "platform/system_actions.h"
#include "stand_in_commands.h"

namespace {

using platform::run_command_and_wait;
using Kind = platform::CommandFailure::Kind;
using platform_tests::StandInCommands;
using platform_tests::succeeded;

TEST(RunCommandAndWaitPosixTest, ExitStatusesOfHarmlessCommands) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        // exit_status is the status as the code reports it, and code is the number carried in the
        // error.
        bool succeeded;
        int exit_status;
        std::uint32_t code;
        std::string error;
    };
    // For the signal case, exit_status is the negated signal number (-15). The code is 128 + 15 =
    // 143, the value a shell shows for a command killed by SIGTERM.
    const std::vector<Case> cases = {
        {"true", {}, true, 0, 0, ""},
        {"false", {}, false, 1, 1, "Command 'false' returned non-zero exit status 1."},
        {"sh", {"-c", "exit 3"}, false, 3, 3, "Command 'sh -c exit 3' returned non-zero exit status 3."},
        {"sh",
         {"-c", "kill -TERM $$"},
         false,
         -15,
         143,
         "Command 'sh -c kill -TERM $$' died with signal 15."},
    };
    for (const auto& c : cases) {
        const auto outcome = run_command_and_wait(c.program, c.arguments);
        ASSERT_EQ(outcome.ok(), c.succeeded) << c.program;
        if (!outcome.ok()) {
            EXPECT_EQ(outcome.error().kind, Kind::failed) << c.program;
            EXPECT_EQ(outcome.error().exit_status, c.exit_status) << c.program;
            EXPECT_EQ(outcome.error().code, c.code) << c.program;
            EXPECT_EQ(outcome.error().text, c.error);
        }
    }
}

TEST(RunCommandAndWaitPosixTest, ProgramMissingFromPathFailsToStart) {
    // Only folders that can be searched, so that the reason is the missing program and not a folder
    // this user may not enter.
    StandInCommands stand_ins;
    stand_ins.use_only_stand_ins();
    const auto outcome = run_command_and_wait("ravik-no-such-program", {"x"});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().kind, Kind::not_started);
    EXPECT_EQ(outcome.error().code, static_cast<std::uint32_t>(ENOENT));
    EXPECT_EQ(outcome.error().text,
              "Command 'ravik-no-such-program x' could not be started: No such file or directory");
}

// The real commands would lock, suspend or power off this machine: every test here first makes sure
// that the stand-ins are the ones found.
class SystemActionsPosixTest : public testing::Test {
  protected:
    void check_no_real_command_is_reached() {
        for (const auto* name : {"loginctl", "systemctl"}) {
            // find_on_path resolves the name the way a PATH lookup would.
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
    // The helper's ASSERT returns only from the helper; this stops the test before any real
    // command could run.
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    EXPECT_TRUE(succeeded(actions.lock_workstation()));
    EXPECT_TRUE(succeeded(actions.sleep()));
    EXPECT_TRUE(succeeded(actions.shut_down()));
    EXPECT_EQ(stand_ins.recorded(), "loginctl lock-session\nsystemctl suspend\nsystemctl poweroff\n");
}

TEST_F(SystemActionsPosixTest, FailingCommandsAreReported) {
    stand_ins.add("loginctl", 1);
    // systemctl serves both sleep and shut_down, so both report exit status 4.
    stand_ins.add("systemctl", 4);
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    const auto lock = actions.lock_workstation();
    ASSERT_FALSE(lock.ok());
    EXPECT_EQ(lock.error().text, "Command 'loginctl lock-session' returned non-zero exit status 1.");
    const auto sleep = actions.sleep();
    ASSERT_FALSE(sleep.ok());
    EXPECT_EQ(sleep.error().kind, Kind::failed);
    EXPECT_EQ(sleep.error().exit_status, 4);
    EXPECT_EQ(sleep.error().text, "Command 'systemctl suspend' returned non-zero exit status 4.");
    const auto shut_down = actions.shut_down();
    ASSERT_FALSE(shut_down.ok());
    EXPECT_EQ(shut_down.error().text, "Command 'systemctl poweroff' returned non-zero exit status 4.");
}

TEST_F(SystemActionsPosixTest, MissingCommandsFailToStart) {
    stand_ins.use_only_stand_ins();
    ASSERT_NO_FATAL_FAILURE(check_no_real_command_is_reached());
    auto& actions = platform::system_actions();
    EXPECT_FALSE(actions.lock_workstation().ok());
    const auto sleep = actions.sleep();
    ASSERT_FALSE(sleep.ok());
    EXPECT_EQ(sleep.error().kind, Kind::not_started);
    EXPECT_EQ(sleep.error().text,
              "Command 'systemctl suspend' could not be started: No such file or directory");
    const auto shut_down = actions.shut_down();
    ASSERT_FALSE(shut_down.ok());
    EXPECT_EQ(shut_down.error().kind, Kind::not_started);
}

}  // namespace
