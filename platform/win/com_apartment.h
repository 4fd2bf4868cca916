#pragma once

#include <windows.h>

#include <objbase.h>

namespace platform::win {

// COM on the calling thread, set up once and kept for the thread's lifetime (the shell's extensions and the
// Task Scheduler's objects need it). S_FALSE (already initialised) and RPC_E_CHANGED_MODE (initialised
// multi-threaded by someone else) both leave a usable apartment.
inline void initialise_com_for_thread() {
    thread_local const bool initialised = [] {
        const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
    }();
    (void)initialised;
}

}  // namespace platform::win
