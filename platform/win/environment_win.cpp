#include "platform/environment.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {
namespace {

class WindowsEnvironment final : public Environment {
  public:
    std::optional<std::string> get(const std::string& name) const override {
        const std::wstring wide_name = win::to_wide(name);
        std::wstring value(64, L'\0');
        while (true) {
            // A value of zero length and a missing variable both give 0; only the error tells them apart.
            ::SetLastError(ERROR_SUCCESS);
            const DWORD length =
                ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
            if (length == 0) {
                if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                    return std::nullopt;
                }
                return std::string();
            }
            if (length < value.size()) {
                value.resize(length);
                return win::to_utf8(value);
            }
            // Too small: `length` is the size needed, including the terminating NUL.
            value.assign(length, L'\0');
        }
    }

    std::vector<std::pair<std::string, std::string>> all() const override {
        std::vector<std::pair<std::string, std::string>> result;
        wchar_t* block = ::GetEnvironmentStringsW();
        if (block == nullptr) {
            return result;
        }
        for (const wchar_t* entry = block; *entry != L'\0';) {
            const std::wstring_view text(entry);
            entry += text.size() + 1;
            // Entries such as "=C:=C:\work" hold the current folders of drives, not variables.
            if (text.starts_with(L'=')) {
                continue;
            }
            const auto equals = text.find(L'=');
            if (equals == std::wstring_view::npos) {
                continue;
            }
            result.emplace_back(win::to_utf8(text.substr(0, equals)), win::to_utf8(text.substr(equals + 1)));
        }
        ::FreeEnvironmentStringsW(block);
        return result;
    }
};

}  // namespace

Environment& system_environment() {
    static WindowsEnvironment environment;
    return environment;
}

}  // namespace platform
