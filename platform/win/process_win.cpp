#include "platform/process.h"

#include <windows.h>

#include "platform/common/windows_command_line.h"
#include "platform/paths.h"
#include "platform/win/win_text.h"

namespace platform {
namespace {

class WindowsProcessLauncher final : public ProcessLauncher {
  public:
    Status start_detached(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) override {
        std::wstring command_line = win::to_wide(windows_command_line(path_to_utf8(program), arguments));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                              DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                              &process)) {
            const DWORD error = ::GetLastError();
            return SystemError{error, win::system_error_text(error)};
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return {};
    }
};

}  // namespace

ProcessLauncher& system_process_launcher() {
    static WindowsProcessLauncher launcher;
    return launcher;
}

}  // namespace platform
