#include "platform/session_identity.h"

#include <windows.h>

#include <cstdio>

namespace platform {
namespace {

// The boot's moment in minutes since 1601 (FILETIME), from the system time less the time since the boot.
std::string boot_moment() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG hundred_ns = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const ULONGLONG since_boot = GetTickCount64() * 10'000ULL;
    // Rounded to the nearest minute: two readings a few milliseconds apart give the same text.
    const ULONGLONG minute = 600'000'000ULL;
    return "boot-" + std::to_string((hundred_ns - since_boot + minute / 2) / minute);
}

std::string logon_session() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    TOKEN_STATISTICS statistics{};
    DWORD size = 0;
    const bool read = GetTokenInformation(token, TokenStatistics, &statistics, sizeof statistics, &size) != 0;
    CloseHandle(token);
    if (!read) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "%08lx:%08lx",
                  static_cast<unsigned long>(statistics.AuthenticationId.HighPart),
                  static_cast<unsigned long>(statistics.AuthenticationId.LowPart));
    return text;
}

}  // namespace

SessionIdentity current_session_identity() {
    return {boot_moment(), logon_session()};
}

}  // namespace platform
