// The Windows actions: what each would call (through recording calls: no test locks, suspends or powers
// off the machine), the real system folder, the binding of the system functions, and a command wait that
// keeps handling the messages other threads send.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/common/windows_command_line.h"
#include "platform/paths.h"
#include "platform/system_functions.h"
#include "platform/win/windows_system_actions.h"
#include "test_support.h"

namespace {

using platform::CommandFailure;
using platform::CommandResult;

// Records which call each action made and answers with `answer`.
struct RecordingCalls {
    std::vector<std::string> calls;
    std::string command_line;
    CommandResult answer;

    platform::win::ActionCalls make(const std::filesystem::path& system_folder) {
        return {.lock_workstation =
                    [this] {
                        calls.push_back("LockWorkStation");
                        return answer;
                    },
                .suspend =
                    [this] {
                        calls.push_back("SetSuspendState");
                        return answer;
                    },
                .run_and_wait =
                    [this](const std::string& program, const std::vector<std::string>& arguments) {
                        calls.push_back("run");
                        command_line = platform::windows_command_line(program, arguments);
                        return answer;
                    },
                .system_folder = system_folder};
    }
};

TEST(SystemActionsWinTest, EachActionMakesItsOwnCallAndShutdownRunsTheSystemFoldersProgram) {
    struct Case {
        const char* system_folder;
        const char* command_line;
    };
    const Case cases[] = {
        {"C:\\Windows\\system32", "C:\\Windows\\system32\\shutdown.exe /s /t 0 /f"},
        // A folder with blanks is quoted, so that the whole path names the program.
        {"D:\\Win dows\\システム32", "\"D:\\Win dows\\システム32\\shutdown.exe\" /s /t 0 /f"},
    };
    for (const auto& c : cases) {
        RecordingCalls recording;
        auto actions =
            platform::win::make_system_actions(recording.make(platform::path_from_utf8(c.system_folder)));
        EXPECT_TRUE(actions->available());
        EXPECT_TRUE(actions->lock_workstation().ok());
        EXPECT_TRUE(actions->sleep().ok());
        EXPECT_TRUE(actions->shut_down().ok());
        EXPECT_EQ(recording.calls, (std::vector<std::string>{"LockWorkStation", "SetSuspendState", "run"}));
        EXPECT_EQ(recording.command_line, c.command_line);
    }
}

TEST(SystemActionsWinTest, FailuresOfTheCallsReachTheCaller) {
    RecordingCalls recording;
    CommandFailure failure;
    failure.code = 5;
    failure.text = "SetSuspendState failed: Access is denied.";
    recording.answer = failure;
    auto actions = platform::win::make_system_actions(recording.make("C:\\Windows\\system32"));
    for (const auto& outcome : {actions->lock_workstation(), actions->sleep(), actions->shut_down()}) {
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().code, 5u);
        EXPECT_EQ(outcome.error().text, failure.text);
    }
}

TEST(SystemActionsWinTest, WithoutASystemFolderShutdownRunsNothing) {
    RecordingCalls recording;
    auto actions = platform::win::make_system_actions(recording.make({}));
    const auto outcome = actions->shut_down();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().kind, CommandFailure::Kind::not_started);
    EXPECT_TRUE(recording.calls.empty());
}

TEST(SystemActionsWinTest, TheRealCallsUseTheSystemFolderThatHoldsShutdown) {
    const auto calls = platform::win::system_action_calls();
    ASSERT_TRUE(calls.system_folder.is_absolute()) << platform::path_to_utf8(calls.system_folder);
    EXPECT_TRUE(std::filesystem::exists(calls.system_folder / L"shutdown.exe"));
    EXPECT_TRUE(calls.lock_workstation && calls.suspend && calls.run_and_wait);
}

TEST(SystemFunctionsWinTest, TheMonitorsSystemFunctionsAreFound) {
    EXPECT_TRUE(platform_tests::succeeded(platform::bind_system_functions()));
}

// A thread that waits for a command still answers messages other threads send it: with a plain wait the
// sender would hang until the command ends (here, until the sender gives up).
TEST(RunCommandAndWaitWinTest, MessagesSentDuringTheWaitAreHandled) {
    const HWND window =
        ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    platform_tests::TemporaryFolder folder;
    const auto signal = folder.path() / "answered";
    std::atomic<bool> answered = false;
    std::thread sender([&] {
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result) != 0;
        folder.write("answered", "");
    });
    const auto outcome =
        platform::run_command_and_wait(platform::path_to_utf8(platform_tests::child_program()),
                                       {"wait-for", platform::path_to_utf8(signal)});
    sender.join();
    ::DestroyWindow(window);
    EXPECT_TRUE(platform_tests::succeeded(outcome));
    EXPECT_TRUE(answered) << "the message waited until the command had ended";
}

}  // namespace
