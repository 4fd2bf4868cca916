// The Run key of the user running the tests (under Wine, a prefix that is thrown away).

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/autostart.h"
#include "platform/user_registry.h"
#include "test_support.h"

namespace {

const std::string RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const STARTUP_APPROVED_KEY =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The start-up switch's state of `name` as Task Manager writes it: a state byte, three zero bytes and the
// time of the change.
void set_startup_state(const std::string& name, BYTE state) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, STARTUP_APPROVED_KEY, 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const BYTE data[12] = {state, 0, 0, 0, 0xd4, 0x0d, 0x43, 0x8d, 0xc8, 0x3b, 0xd9, 0x01};
    const std::wstring wide_name(name.begin(), name.end());
    EXPECT_EQ(::RegSetValueExW(key, wide_name.c_str(), 0, REG_BINARY, data, sizeof data), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

bool has_startup_state(const std::string& name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, STARTUP_APPROVED_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring wide_name(name.begin(), name.end());
    const bool found =
        ::RegQueryValueExW(key, wide_name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return found;
}

void remove_startup_state(const std::string& name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, STARTUP_APPROVED_KEY, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        const std::wstring wide_name(name.begin(), name.end());
        ::RegDeleteValueW(key, wide_name.c_str());
        ::RegCloseKey(key);
    }
}

class AutostartWinTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fresh prefix may lack the Run key, which the autostart never creates.
        auto& registry = platform::system_user_registry();
        ASSERT_TRUE(platform_tests::succeeded(registry.write_string(RUN_KEY, name, "x")));
        ASSERT_TRUE(platform_tests::succeeded(registry.delete_value(RUN_KEY, name)));
    }
    void TearDown() override {
        (void)platform::system_autostart().remove(name);
        remove_startup_state(name);
    }

    const std::string name = "RavikPlatformTest" + platform_tests::unique_suffix();
};

TEST_F(AutostartWinTest, AValueIsWrittenAsTextReadAndRemoved) {
    auto& autostart = platform::system_autostart();
    EXPECT_EQ(autostart.read_command(name), std::nullopt);
    EXPECT_TRUE(platform_tests::succeeded(autostart.remove(name))) << "nothing to remove is fine";
    const std::string command = "\"C:\\Program Files\\ミレヴァン\\Ravik.exe\"";
    ASSERT_TRUE(platform_tests::succeeded(autostart.write_command(name, "Ravik", command)));
    EXPECT_EQ(autostart.read_command(name), command);
    EXPECT_EQ(platform::system_user_registry().read_string(RUN_KEY, name).value_or(""), command) << "REG_SZ";
    ASSERT_TRUE(platform_tests::succeeded(autostart.remove(name)));
    EXPECT_EQ(autostart.read_command(name), std::nullopt);
}

TEST_F(AutostartWinTest, AValueTheStartUpSwitchTurnedOffReadsAsNoneUntilWrittenAgain) {
    auto& autostart = platform::system_autostart();
    const std::string command = "\"C:\\Program Files\\ミレヴァン\\Ravik.exe\"";
    ASSERT_TRUE(platform_tests::succeeded(autostart.write_command(name, "Ravik", command)));
    // An odd first byte is off, an even one on.
    const struct {
        BYTE state;
        bool on;
    } cases[] = {{0x03, false}, {0x02, true}, {0x07, false}, {0x06, true}};
    for (const auto& c : cases) {
        set_startup_state(name, c.state);
        EXPECT_EQ(autostart.read_command(name), c.on ? std::optional(command) : std::nullopt) << int(c.state);
    }

    // Writing switches it on again.
    set_startup_state(name, 0x03);
    ASSERT_TRUE(platform_tests::succeeded(autostart.write_command(name, "Ravik", command)));
    EXPECT_EQ(autostart.read_command(name), command);
    EXPECT_FALSE(has_startup_state(name));
}

TEST_F(AutostartWinTest, AValueOfAnotherTypeReadsAsNone) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                              KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    const std::wstring wide_name(name.begin(), name.end());
    const wchar_t data[] = L"C:\\Ravik.exe";
    ::RegSetValueExW(key, wide_name.c_str(), 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(data),
                     sizeof data);
    ::RegCloseKey(key);
    EXPECT_EQ(platform::system_autostart().read_command(name), std::nullopt);
}

}  // namespace
