#include "platform/paths.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {

std::filesystem::path path_from_utf8(std::string_view utf8) {
    return std::filesystem::path(win::to_wide(utf8));
}

std::string path_to_utf8(const std::filesystem::path& path) {
    return win::to_utf8(path.native());
}

std::filesystem::path executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A full buffer means the name was cut short.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
