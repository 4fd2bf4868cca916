#include "platform/console.h"

#include <windows.h>

#include <string>

#include "platform/win/win_text.h"

namespace platform {
namespace {

// Where the lines go besides the debugger. A GUI program starts with no console: it writes to the output
// its starter redirected (a file or a pipe), or else to the console of the program that started it.
class ConsoleOutput {
  public:
    ConsoleOutput() {
        const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (output != nullptr && output != INVALID_HANDLE_VALUE &&
            ::GetFileType(output) != FILE_TYPE_UNKNOWN) {
            handle_ = output;
            DWORD mode = 0;
            is_console_ = ::GetConsoleMode(output, &mode) != 0;
            return;
        }
        if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
            const HANDLE console =
                ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
            if (console != INVALID_HANDLE_VALUE) {
                handle_ = console;
                is_console_ = true;
            }
        }
    }

    void write(std::string_view line, const std::wstring& wide) const {
        if (handle_ == nullptr) {
            return;
        }
        DWORD written = 0;
        if (is_console_) {
            // A console shows UTF-16 whatever its code page.
            const std::wstring text = wide + L"\r\n";
            ::WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        } else {
            // Files and pipes get the same UTF-8 bytes as on Linux.
            std::string bytes(line);
            bytes += '\n';
            ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        }
    }

  private:
    HANDLE handle_ = nullptr;
    bool is_console_ = false;
};

}  // namespace

void console_line(std::string_view line) {
    static const ConsoleOutput output;
    const std::wstring wide = win::to_wide(line);
    output.write(line, wide);
    ::OutputDebugStringW((wide + L"\n").c_str());
}

}  // namespace platform
