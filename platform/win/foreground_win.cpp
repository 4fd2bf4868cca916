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

void release_topmost(std::uintptr_t native_window) {
    const HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr) {
        return;
    }
    // Without SWP_NOOWNERZORDER a topmost owner would lose its mark too.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

std::optional<bool> is_topmost(std::uintptr_t native_window) {
    const HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) {
        return std::nullopt;
    }
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace platform
