#include <gtest/gtest.h>

#include "core/monitor/usage_status.h"
#include "support/core/temp_folder.h"

namespace {

TEST(UsageStatus, TodaysSecondsAreReadLenientlyAndShownInWholeMinutes) {
    test_support::TempFolder folder;
    const struct {
        const char* what;
        const char* content;  // nullptr: no file
        std::int64_t seconds;
    } cases[] = {
        {"no file", nullptr, 0},
        {"a whole number", R"({"version": 1, "dates": {"2026-12-14": 125}})", 125},
        {"a number with a fraction", R"({"dates": {"2026-12-14": 125.9}})", 125},
        {"a number as text", R"({"dates": {"2026-12-14": "61"}})", 61},
        {"another date only", R"({"dates": {"2026-12-13": 600}})", 0},
        {"negative", R"({"dates": {"2026-12-14": -30}})", 0},
        {"not a number", R"({"dates": {"2026-12-14": "x"}})", 0},
        {"dates not an object", R"({"dates": [1, 2]})", 0},
        {"top level not an object", "[1]", 0},
        {"broken JSON", R"({"dates": )", 0},
    };
    for (const auto& c : cases) {
        const auto file = folder / "usage.json";
        std::filesystem::remove(file);
        if (c.content != nullptr) {
            folder.write("usage.json", c.content);
        }
        EXPECT_EQ(core::read_usage_seconds(file, "2026-12-14"), c.seconds) << c.what;
    }

    EXPECT_EQ(core::available_time_status_text(119, false, "90"), "1分（上限なし）");
    EXPECT_EQ(core::available_time_status_text(120, true, " 90 "), "2分／90分");
    EXPECT_EQ(core::available_time_status_text(0, true, "5000"), "0分／1439分");
    EXPECT_EQ(core::available_time_status_text(0, true, "0"), "0分／1分");
    EXPECT_EQ(core::available_time_status_text(0, true, ""), "0分／60分");
}

}  // namespace
