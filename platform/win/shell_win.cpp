#include "platform/shell.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/win/com_apartment.h"
#include "platform/win/win_text.h"

namespace platform {
namespace {

class WindowsShell final : public Shell {
  public:
    std::intptr_t open(const std::string& file, const std::optional<std::string>& parameters,
                       const std::optional<std::string>& directory) override {
        win::initialise_com_for_thread();
        const std::wstring wide_file = win::to_wide(file);
        const std::wstring wide_parameters = parameters ? win::to_wide(*parameters) : std::wstring();
        const std::wstring wide_directory = directory ? win::to_wide(*directory) : std::wstring();
        HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide_file.c_str(),
                                           parameters ? wide_parameters.c_str() : nullptr,
                                           directory ? wide_directory.c_str() : nullptr, SW_SHOWNORMAL);
        return reinterpret_cast<std::intptr_t>(result);
    }
};

}  // namespace

Shell& system_shell() {
    static WindowsShell shell;
    return shell;
}

}  // namespace platform
