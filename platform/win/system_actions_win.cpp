#include "platform/system_actions.h"

#include <windows.h>

#include "platform/common/command_outcome.h"
#include "platform/common/windows_command_line.h"
#include "platform/win/win_text.h"

namespace platform {
namespace {

class WindowsSystemActions final : public SystemActions {
  public:
    bool available() const override { return true; }

    CommandResult lock_workstation() override {
        if (!::LockWorkStation()) {
            const DWORD error = ::GetLastError();
            CommandFailure failure;
            failure.code = error;
            failure.text = "LockWorkStation failed: " + win::system_error_text(error);
            return failure;
        }
        return {};
    }

    CommandResult sleep() override {
        return run_command_and_wait("rundll32.exe", {"powrprof.dll,SetSuspendState", "0,1,0"});
    }

    CommandResult shut_down() override { return run_command_and_wait("shutdown", {"/s", "/t", "0", "/f"}); }
};

}  // namespace

SystemActions& system_actions() {
    static WindowsSystemActions actions;
    return actions;
}

CommandResult run_command_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    // CreateProcessW may write into the command line, so it lives in a buffer of our own.
    std::wstring command_line = win::to_wide(windows_command_line(program, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process)) {
        const DWORD error = ::GetLastError();
        return command_not_started(program, arguments, {error, win::system_error_text(error)});
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    const bool have_code = ::GetExitCodeProcess(process.hProcess, &exit_code);
    const DWORD error = ::GetLastError();
    ::CloseHandle(process.hProcess);
    if (!have_code) {
        return command_not_started(program, arguments, {error, win::system_error_text(error)});
    }
    // Exit codes such as 0xC0000005 read as negative numbers, as the C runtime reports them.
    return command_ended(program, arguments, static_cast<int>(exit_code));
}

}  // namespace platform
