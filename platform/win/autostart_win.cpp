#include "platform/autostart.h"

#include <windows.h>

#include "platform/win/win_text.h"

namespace platform {
namespace {

constexpr const wchar_t* RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

AutostartFailure failure(LSTATUS status) {
    AutostartFailure result;
    result.code = static_cast<std::uint32_t>(status);
    result.text = win::system_error_text(result.code);
    result.access_denied = status == ERROR_ACCESS_DENIED;
    return result;
}

// The Run key, opened (never created) with `access`.
class RunKey {
  public:
    explicit RunKey(REGSAM access) : status_(::RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, access, &key_)) {}
    ~RunKey() {
        if (status_ == ERROR_SUCCESS) {
            ::RegCloseKey(key_);
        }
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    LSTATUS status() const { return status_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
    LSTATUS status_;
};

class WindowsAutostart final : public Autostart {
  public:
    std::optional<std::string> read_command(const std::string& name) override {
        const RunKey key(KEY_QUERY_VALUE);
        if (key.status() != ERROR_SUCCESS) {
            return std::nullopt;
        }
        const std::wstring wide_name = win::to_wide(name);
        DWORD type = 0;
        DWORD size = 0;
        if (::RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, nullptr, &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ) {
            return std::nullopt;
        }
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS ||
            type != REG_SZ) {
            return std::nullopt;
        }
        // The data need not end in a NUL; what follows the first NUL is not part of the text.
        value.resize(std::min<std::size_t>(size / sizeof(wchar_t), value.size()));
        const auto end = value.find(L'\0');
        if (end != std::wstring::npos) {
            value.resize(end);
        }
        return win::to_utf8(value);
    }

    AutostartStatus write_command(const std::string& name, const std::string&,
                                  const std::string& command) override {
        const RunKey key(KEY_QUERY_VALUE | KEY_SET_VALUE);
        if (key.status() != ERROR_SUCCESS) {
            return failure(key.status());
        }
        const std::wstring data = win::to_wide(command);
        const LSTATUS status = ::RegSetValueExW(key.get(), win::to_wide(name).c_str(), 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(data.c_str()),
                                                static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS) {
            return failure(status);
        }
        return {};
    }

    AutostartStatus remove(const std::string& name) override {
        const RunKey key(KEY_QUERY_VALUE | KEY_SET_VALUE);
        if (key.status() != ERROR_SUCCESS) {
            return failure(key.status());
        }
        const LSTATUS status = ::RegDeleteValueW(key.get(), win::to_wide(name).c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            return failure(status);
        }
        return {};
    }
};

}  // namespace

Autostart& system_autostart() {
    static WindowsAutostart autostart;
    return autostart;
}

}  // namespace platform
