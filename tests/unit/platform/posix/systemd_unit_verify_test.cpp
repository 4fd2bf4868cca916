// systemd's own reading of the guard's units (systemd-analyze verify, Debian package systemd): no error or
// warning, and ExecStart= names a program that is there, for a path that needs quoting and escaping.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "platform/files.h"
#include "platform/posix/detached_spawn.h"
#include "platform/posix/systemd_monitor_guard.h"
#include "platform/system_actions.h"
#include "stand_in_commands.h"

namespace {

using platform_tests::read_text;
using platform_tests::succeeded;

// Runs systemd-analyze with `arguments`: whether it succeeded, and what it wrote to standard error.
struct Analysis {
    bool succeeded = false;
    std::string errors;
};

Analysis analyze(const std::filesystem::path& errors, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"-c", "exec systemd-analyze \"$@\" 2>\"$0\"", errors.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const bool ran = platform::run_command_and_wait("sh", command).ok();
    return {ran, read_text(errors).value_or("")};
}

// A stand-in monitor in a folder whose name systemd must be given quoted and escaped.
std::filesystem::path monitor_in_an_awkward_folder(const platform_tests::TemporaryFolder& folder) {
    const auto program = folder.path() / "ラビク 100%h %% $HOME ${USER} a;b -@" / "Ravik";
    std::filesystem::create_directories(program.parent_path());
    platform_tests::write_script(program, "#!/bin/sh\nexit 0\n");
    return program;
}

TEST(SystemdUnitVerifyTest, SystemdReadsTheUnitsWithoutComplaint) {
    if (!platform::posix::find_on_path("systemd-analyze")) {
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd).";
    }
    platform_tests::TemporaryFolder folder;
    const auto program = monitor_in_an_awkward_folder(folder);
    const auto units = folder.path() / "units";
    std::filesystem::create_directories(units);
    const auto service = units / platform::GUARD_SERVICE_UNIT;
    const auto timer = units / platform::GUARD_TIMER_UNIT;
    const auto control = units / "ravik-control.service";
    ASSERT_TRUE(succeeded(platform::write_file(service, platform::guard_service_text(program).value())));
    ASSERT_TRUE(succeeded(platform::write_file(timer, platform::guard_timer_text())));
    ASSERT_TRUE(succeeded(platform::write_file(control, "[Service]\nExecStart=/bin/sh -c exit\n")));
    // The user manager's checks want a runtime folder of their own.
    const auto runtime = folder.path() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const platform_tests::ScopedEnvironmentVariable runtime_dir("XDG_RUNTIME_DIR", runtime.string());

    const auto errors = folder.path() / "errors";
    std::vector<std::string> skipped;
    int verified = 0;
    for (const auto& scope : {std::vector<std::string>{"--user"}, std::vector<std::string>{}}) {
        const std::string name = scope.empty() ? "system" : "user";
        auto arguments = scope;
        arguments.push_back("verify");
        // A unit with nothing to complain about first: when that fails, this scope cannot be checked here.
        arguments.push_back(control.string());
        if (const auto checked = analyze(errors, arguments); !checked.succeeded || !checked.errors.empty()) {
            skipped.push_back(name + " scope: " + checked.errors);
            continue;
        }
        arguments.back() = timer.string();
        arguments.push_back(service.string());
        const auto checked = analyze(errors, arguments);
        EXPECT_TRUE(checked.succeeded) << name;
        EXPECT_EQ(checked.errors, "") << name;
        ++verified;
    }
    for (const auto& reason : skipped) {
        std::cout << "systemd-analyze verify could not run in the " << reason << "\n";
    }
    if (verified == 0) {
        GTEST_SKIP() << "systemd-analyze verify could run in neither scope.";
    }
}

// The service's conditions as systemd evaluates them (systemd-analyze condition, against its own
// environment as the manager does against the session's): the program's path as written names the program,
// and either display variable lets the start go ahead.
TEST(SystemdUnitVerifyTest, TheConditionsFindTheProgramAndWantADisplay) {
    if (!platform::posix::find_on_path("systemd-analyze")) {
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd).";
    }
    platform_tests::TemporaryFolder folder;
    const auto program = monitor_in_an_awkward_folder(folder);
    std::vector<std::string> conditions;
    std::istringstream lines(platform::guard_service_text(program).value());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Condition", 0) == 0) {
            conditions.push_back(line);
        }
    }
    ASSERT_EQ(conditions.size(), 3u);
    const auto evaluate = [&](const std::vector<std::string>& environment) {
        std::vector<std::string> arguments = {
            "-c", "exec env \"$@\" 2>/dev/null", "sh", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
        arguments.insert(arguments.end(), environment.begin(), environment.end());
        arguments.push_back("systemd-analyze");
        arguments.push_back("condition");
        arguments.insert(arguments.end(), conditions.begin(), conditions.end());
        return platform::run_command_and_wait("sh", arguments).ok();
    };
    EXPECT_TRUE(evaluate({"DISPLAY=:0"}));
    EXPECT_TRUE(evaluate({"WAYLAND_DISPLAY=wayland-0"}));
    EXPECT_FALSE(evaluate({})) << "no display";
    std::filesystem::remove(program);
    EXPECT_FALSE(evaluate({"DISPLAY=:0"})) << "no program";
}

}  // namespace
