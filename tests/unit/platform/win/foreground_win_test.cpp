#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/foreground.h"

namespace {

// A window made topmost is stacked as usual again: the system itself no longer marks it topmost.
TEST(ForegroundWinTest, ATopmostWindowIsReleasedAndNothingCanBeSaidOfNoWindow) {
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"topmost", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                        100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const auto id = reinterpret_cast<std::uintptr_t>(window);
    EXPECT_EQ(platform::is_topmost(id), std::optional<bool>(true));
    platform::release_topmost(id);
    EXPECT_EQ(platform::is_topmost(id), std::optional<bool>(false));
    DestroyWindow(window);
    EXPECT_EQ(platform::is_topmost(id), std::nullopt) << "a window that is gone";
    EXPECT_EQ(platform::is_topmost(0), std::nullopt);
    platform::release_topmost(0);  // nothing to release, and no harm
}

}  // namespace
