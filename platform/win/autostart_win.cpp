#include "platform/autostart.h"

#include <windows.h>

#include <vector>

#include "platform/win/win_text.h"

namespace platform {
namespace {

constexpr const wchar_t* RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where Windows' start-up switch keeps its state of each Run value: a REG_BINARY value of the same name
// whose first byte is even (2) while the value runs at logon and odd (3) once the user switched it off. No
// value means on.
constexpr const wchar_t* STARTUP_APPROVED_KEY =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

AutostartFailure failure(LSTATUS status) {
    AutostartFailure result;
    result.code = static_cast<std::uint32_t>(status);
    result.text = win::system_error_text(result.code);
    result.access_denied = status == ERROR_ACCESS_DENIED;
    return result;
}

// A key of the current user, opened (never created) with `access`.
class UserKey {
  public:
    explicit UserKey(REGSAM access, const wchar_t* path = RUN_KEY)
        : status_(::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key_)) {}
    ~UserKey() {
        if (status_ == ERROR_SUCCESS) {
            ::RegCloseKey(key_);
        }
    }
    UserKey(const UserKey&) = delete;
    UserKey& operator=(const UserKey&) = delete;

    LSTATUS status() const { return status_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
    LSTATUS status_;
};

// Whether the start-up switch has turned the value `name` off.
bool switched_off(const std::wstring& name) {
    const UserKey key(KEY_QUERY_VALUE, STARTUP_APPROVED_KEY);
    if (key.status() != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size == 0) {
        return false;
    }
    std::vector<BYTE> state(size);
    if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, state.data(), &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size == 0) {
        return false;
    }
    return (state[0] & 1) != 0;
}

// Forgets the start-up switch's state of `name`, which Windows then runs.
LSTATUS switch_on(const std::wstring& name) {
    const UserKey key(KEY_SET_VALUE, STARTUP_APPROVED_KEY);
    if (key.status() == ERROR_FILE_NOT_FOUND) {
        return ERROR_SUCCESS;
    }
    if (key.status() != ERROR_SUCCESS) {
        return key.status();
    }
    const LSTATUS status = ::RegDeleteValueW(key.get(), name.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

class WindowsAutostart final : public Autostart {
  public:
    std::optional<std::string> read_command(const std::string& name) override {
        const UserKey key(KEY_QUERY_VALUE);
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
        if (switched_off(wide_name)) {
            return std::nullopt;
        }
        return win::to_utf8(value);
    }

    AutostartStatus write_command(const std::string& name, const std::string&,
                                  const std::string& command) override {
        const UserKey key(KEY_QUERY_VALUE | KEY_SET_VALUE);
        if (key.status() != ERROR_SUCCESS) {
            return failure(key.status());
        }
        const std::wstring data = win::to_wide(command);
        const std::wstring wide_name = win::to_wide(name);
        LSTATUS status = ::RegSetValueExW(key.get(), wide_name.c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(data.c_str()),
                                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        if (status == ERROR_SUCCESS) {
            // A value the user had switched off stays off when only rewritten.
            status = switch_on(wide_name);
        }
        if (status != ERROR_SUCCESS) {
            return failure(status);
        }
        return {};
    }

    AutostartStatus remove(const std::string& name) override {
        const UserKey key(KEY_QUERY_VALUE | KEY_SET_VALUE);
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
