#include "platform/system_actions.h"

#include <windows.h>

#include <utility>

#include "platform/common/command_outcome.h"
#include "platform/common/windows_command_line.h"
#include "platform/paths.h"
#include "platform/win/win_text.h"
#include "platform/win/windows_system_actions.h"

namespace platform {
namespace win {
namespace {

CommandFailure call_failed(const std::string& what, DWORD error) {
    CommandFailure failure;
    failure.code = error;
    failure.text = what + " failed: " + system_error_text(error);
    failure.kind = CommandFailure::Kind::failed;
    return failure;
}

CommandResult lock_workstation() {
    if (!::LockWorkStation()) {
        return call_failed("LockWorkStation", ::GetLastError());
    }
    return {};
}

// Sleep, not hibernation, with wake-up events left on. Returns once the machine has woken up again.
CommandResult suspend() {
    const HMODULE powrprof = ::LoadLibraryExW(L"powrprof.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (powrprof == nullptr) {
        return call_failed("Loading powrprof.dll", ::GetLastError());
    }
    using SetSuspendStateFunction = BOOLEAN(WINAPI*)(BOOLEAN, BOOLEAN, BOOLEAN);
    const auto set_suspend_state =
        // Through the generic function type, which converts to any other without a warning.
        reinterpret_cast<SetSuspendStateFunction>(
            reinterpret_cast<void (*)()>(::GetProcAddress(powrprof, "SetSuspendState")));
    if (set_suspend_state == nullptr) {
        const DWORD error = ::GetLastError();
        ::FreeLibrary(powrprof);
        return call_failed("Finding SetSuspendState", error);
    }
    const bool suspended = set_suspend_state(FALSE, TRUE, FALSE);
    const DWORD error = ::GetLastError();
    ::FreeLibrary(powrprof);
    if (!suspended) {
        return call_failed("SetSuspendState", error);
    }
    return {};
}

std::filesystem::path system_folder() {
    wchar_t buffer[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return std::filesystem::path(std::wstring(buffer, length));
}

class WindowsSystemActions final : public SystemActions {
  public:
    explicit WindowsSystemActions(ActionCalls calls) : calls_(std::move(calls)) {}

    bool available() const override { return true; }
    CommandResult lock_workstation() override { return calls_.lock_workstation(); }
    CommandResult sleep() override { return calls_.suspend(); }

    CommandResult shut_down() override {
        const std::vector<std::string> arguments = {"/s", "/t", "0", "/f"};
        if (calls_.system_folder.empty()) {
            return command_not_started("shutdown.exe", arguments,
                                       {ERROR_PATH_NOT_FOUND, "the system folder is unknown"});
        }
        return calls_.run_and_wait(path_to_utf8(calls_.system_folder / L"shutdown.exe"), arguments);
    }

  private:
    ActionCalls calls_;
};

}  // namespace

ActionCalls system_action_calls() {
    return {.lock_workstation = &win::lock_workstation,
            .suspend = &win::suspend,
            .run_and_wait = &run_command_and_wait,
            .system_folder = system_folder()};
}

std::unique_ptr<SystemActions> make_system_actions(ActionCalls calls) {
    return std::make_unique<WindowsSystemActions>(std::move(calls));
}

}  // namespace win

SystemActions& system_actions() {
    static const std::unique_ptr<SystemActions> actions =
        win::make_system_actions(win::system_action_calls());
    return *actions;
}

namespace {

// Waits for `process` to end while handling the messages other threads send to this one and repainting
// its windows, so that a window stays drawn and no sender hangs during a long wait. Input and timers wait
// until the command has ended.
void wait_handling_paint_messages(HANDLE process) {
    while (true) {
        const DWORD woken =
            ::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1) {
            return;  // ended, or the wait itself failed
        }
        // Peeking handles the sent messages; paint messages are dispatched to their windows.
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
            ::DispatchMessageW(&message);
        }
    }
}

}  // namespace

CommandResult run_command_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    // CreateProcessW may write into the command line, so it lives in a buffer of our own.
    std::wstring command_line = win::to_wide(windows_command_line(program, arguments));
    // A program named by its full path is started from there and nowhere else.
    const std::filesystem::path program_path = path_from_utf8(program);
    const wchar_t* application = program_path.is_absolute() ? program_path.c_str() : nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(application, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &process)) {
        const DWORD error = ::GetLastError();
        return command_not_started(program, arguments, {error, win::system_error_text(error)});
    }
    ::CloseHandle(process.hThread);
    wait_handling_paint_messages(process.hProcess);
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
