#include "platform/system_functions.h"

#include <windows.h>

#include <initializer_list>

namespace platform {

bool bind_system_functions() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (kernel32 == nullptr || user32 == nullptr) {
        return false;
    }
    for (const char* name : {"CreateMutexW", "ReleaseMutex", "CloseHandle", "GetLastError"}) {
        if (GetProcAddress(kernel32, name) == nullptr) {
            return false;
        }
    }
    for (const char* name : {"LockWorkStation", "OpenInputDesktop", "SwitchDesktop", "CloseDesktop"}) {
        if (GetProcAddress(user32, name) == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
