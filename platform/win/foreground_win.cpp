#include "platform/foreground.h"

#include <windows.h>

namespace platform {

void bring_to_foreground(std::uintptr_t native_window) {
    const HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr) {
        return;
    }
    const HWND foreground = GetForegroundWindow();
    const DWORD foreground_thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD own_thread = GetCurrentThreadId();
    const bool attach = foreground_thread != 0 && foreground_thread != own_thread;
    if (attach) {
        AttachThreadInput(own_thread, foreground_thread, TRUE);
    }
    ShowWindow(window, SW_SHOW);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    SetFocus(window);
    if (attach) {
        AttachThreadInput(own_thread, foreground_thread, FALSE);
    }
}

}  // namespace platform
