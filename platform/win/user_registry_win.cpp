#include "platform/user_registry.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {
namespace {

SystemError registry_error(LSTATUS status) {
    const auto code = static_cast<std::uint32_t>(status);
    return {code, win::system_error_text(code)};
}

class WindowsUserRegistry final : public UserRegistry {
  public:
    Result<std::string> read_string(const std::string& key, const std::string& name) override {
        const std::wstring wide_key = win::to_wide(key);
        const std::wstring wide_name = win::to_wide(name);
        std::wstring value(64, L'\0');
        while (true) {
            DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
            const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, wide_key.c_str(), wide_name.c_str(),
                                                  RRF_RT_REG_SZ, nullptr, value.data(), &size);
            if (status == ERROR_MORE_DATA) {
                value.resize(size / sizeof(wchar_t) + 1);
                continue;
            }
            if (status != ERROR_SUCCESS) {
                return registry_error(status);
            }
            // `size` counts bytes including the terminating NUL that RegGetValueW guarantees.
            value.resize(size / sizeof(wchar_t));
            while (!value.empty() && value.back() == L'\0') {
                value.pop_back();
            }
            return win::to_utf8(value);
        }
    }

    Status write_string(const std::string& key, const std::string& name, const std::string& value) override {
        HKEY handle = nullptr;
        LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, win::to_wide(key).c_str(), 0, nullptr, 0,
                                           KEY_SET_VALUE, nullptr, &handle, nullptr);
        if (status != ERROR_SUCCESS) {
            return registry_error(status);
        }
        const std::wstring wide_value = win::to_wide(value);
        const auto size = static_cast<DWORD>((wide_value.size() + 1) * sizeof(wchar_t));
        status = ::RegSetValueExW(handle, win::to_wide(name).c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(wide_value.c_str()), size);
        ::RegCloseKey(handle);
        if (status != ERROR_SUCCESS) {
            return registry_error(status);
        }
        return {};
    }

    Status delete_value(const std::string& key, const std::string& name) override {
        HKEY handle = nullptr;
        LSTATUS status =
            ::RegOpenKeyExW(HKEY_CURRENT_USER, win::to_wide(key).c_str(), 0, KEY_SET_VALUE, &handle);
        if (status == ERROR_FILE_NOT_FOUND) {
            return {};
        }
        if (status != ERROR_SUCCESS) {
            return registry_error(status);
        }
        status = ::RegDeleteValueW(handle, win::to_wide(name).c_str());
        ::RegCloseKey(handle);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            return registry_error(status);
        }
        return {};
    }
};

}  // namespace

UserRegistry& system_user_registry() {
    static WindowsUserRegistry registry;
    return registry;
}

}  // namespace platform
