#include "platform/system_functions.h"

#include <windows.h>

#include <initializer_list>
#include <string>

#include "platform/win/win_text.h"

namespace platform {
namespace {

// What the system said about the last failed lookup, naming what was looked for.
SystemError lookup_error(const std::string& what) {
    const DWORD error = ::GetLastError();
    return {error, what + ": " + win::system_error_text(error)};
}

}  // namespace

Status bind_system_functions() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) {
        return lookup_error("kernel32.dll");
    }
    const HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (user32 == nullptr) {
        return lookup_error("user32.dll");
    }
    for (const char* name : {"CreateMutexW", "ReleaseMutex", "CloseHandle", "GetLastError"}) {
        if (GetProcAddress(kernel32, name) == nullptr) {
            return lookup_error(std::string("kernel32.dll ") + name);
        }
    }
    for (const char* name : {"LockWorkStation", "OpenInputDesktop", "SwitchDesktop", "CloseDesktop"}) {
        if (GetProcAddress(user32, name) == nullptr) {
            return lookup_error(std::string("user32.dll ") + name);
        }
    }
    return {};
}

}  // namespace platform
