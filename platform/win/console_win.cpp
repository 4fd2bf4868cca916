#include "platform/console.h"

#include <windows.h>

#include <mutex>
#include <string>

#include "platform/win/win_text.h"

namespace platform {
namespace {

// The output the starter redirected (a file or a pipe), if any. A GUI program has no other standard output.
HANDLE redirected_output() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE || ::GetFileType(output) == FILE_TYPE_UNKNOWN) {
        return nullptr;
    }
    return output;
}

void write_to_console(HANDLE console, const std::wstring& wide) {
    // A console shows UTF-16 whatever its code page.
    const std::wstring text = wide + L"\r\n";
    DWORD written = 0;
    ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Writes to the console of the program that started this one, when it still has one. The console is held
// only for the line: a process attached to a console is ended with it, and the monitor must outlive the
// window it was started from.
void write_to_parent_console(const std::wstring& wide) {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        write_to_console(console, wide);
        ::CloseHandle(console);
    }
    ::FreeConsole();
}

}  // namespace

void console_line(std::string_view line) {
    static std::mutex writing;
    static const HANDLE output = redirected_output();
    const std::lock_guard lock(writing);
    const std::wstring wide = win::to_wide(line);
    DWORD mode = 0;
    if (output == nullptr) {
        write_to_parent_console(wide);
    } else if (::GetConsoleMode(output, &mode)) {
        write_to_console(output, wide);
    } else {
        // Files and pipes get the same UTF-8 bytes as on Linux.
        std::string bytes(line);
        bytes += '\n';
        DWORD written = 0;
        ::WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    ::OutputDebugStringW((wide + L"\n").c_str());
}

}  // namespace platform
