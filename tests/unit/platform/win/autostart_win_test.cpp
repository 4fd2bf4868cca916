// The Run key of the user running the tests (under Wine, a prefix that is thrown away).

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/autostart.h"
#include "platform/user_registry.h"
#include "test_support.h"

namespace {

const std::string RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class AutostartWinTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fresh prefix may lack the Run key, which the autostart never creates.
        auto& registry = platform::system_user_registry();
        ASSERT_TRUE(platform_tests::succeeded(registry.write_string(RUN_KEY, name, "x")));
        ASSERT_TRUE(platform_tests::succeeded(registry.delete_value(RUN_KEY, name)));
    }
    void TearDown() override { (void)platform::system_autostart().remove(name); }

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
