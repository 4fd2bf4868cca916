// For the installer's check under Wine. Prints the program of the process that owns the top-level window
// of the given title ("image: <path>"); with files, then holds them open as Windows holds a running
// program's own files (others may read them, nobody may write or delete them) until that process ends:
// what an installer meets when it writes over a running program, which Wine alone does not show. Prints
// "held" once every file is open and "released" when the process has ended. Exit status 1 when there is
// no such window.
// Usage: window_process <window title> [<file>...]

// windows.h first: the other system headers need it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <iterator>
#include <vector>

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        std::fputs("usage: window_process <window title> [<file>...]\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    DWORD process_id = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &process_id) == 0) {
        std::fputs("no window of that title\n", stderr);
        return 1;
    }
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) {
        std::fprintf(stderr, "the window's process cannot be opened: %lu\n", GetLastError());
        return 1;
    }
    wchar_t image[MAX_PATH * 4] = {};
    DWORD image_size = static_cast<DWORD>(std::size(image));
    if (QueryFullProcessImageNameW(process, 0, image, &image_size) == 0) {
        std::fprintf(stderr, "the window's program cannot be named: %lu\n", GetLastError());
        return 1;
    }
    char image_utf8[MAX_PATH * 12] = {};
    WideCharToMultiByte(CP_UTF8, 0, image, -1, image_utf8, sizeof image_utf8, nullptr, nullptr);
    std::printf("image: %s\n", image_utf8);
    std::fflush(stdout);
    if (argc == 2) {
        return 0;
    }
    std::vector<HANDLE> files;
    for (int i = 2; i < argc; ++i) {
        const HANDLE file = CreateFileW(argv[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "a file cannot be opened: %lu\n", GetLastError());
            return 1;
        }
        files.push_back(file);
    }
    std::puts("held");
    std::fflush(stdout);
    WaitForSingleObject(process, INFINITE);
    for (const HANDLE file : files) {
        CloseHandle(file);
    }
    std::puts("released");
    std::fflush(stdout);
    return 0;
}
