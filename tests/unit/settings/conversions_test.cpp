#include <gtest/gtest.h>

#include "core/settings/json_values.h"

namespace {

using core::Json;

TEST(Conversions, WholeNumber) {
    struct Case {
        Json value;
        std::optional<std::int64_t> expected;
    };
    for (const Case& c : {Case{12, 12},
                          Case{-3, -3},
                          Case{12.7, 12},
                          Case{-12.7, -12},
                          Case{true, 1},
                          Case{false, 0},
                          Case{"42", 42},
                          Case{" -7 ", -7},
                          Case{"+8", 8},
                          Case{"\t9\n", 9},
                          Case{"", std::nullopt},
                          Case{" ", std::nullopt},
                          Case{"1.5", std::nullopt},
                          Case{"1e3", std::nullopt},
                          Case{"- 1", std::nullopt},
                          Case{"abc", std::nullopt},
                          Case{nullptr, std::nullopt},
                          Case{Json::array({1}), std::nullopt},
                          Case{Json::object(), std::nullopt},
                          Case{"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
                          Case{18446744073709551615ull, std::numeric_limits<std::int64_t>::max()}}) {
        EXPECT_EQ(core::to_whole_number(c.value), c.expected) << c.value.dump();
    }
}

TEST(Conversions, WholeNumberTextWithItsRange) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
        bool in_range;
    };
    constexpr auto HIGH = std::numeric_limits<std::int64_t>::max();
    constexpr auto LOW = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : {Case{"0", 0, true}, Case{"-0", 0, true}, Case{" +12 ", 12, true},
                          Case{"9223372036854775807", HIGH, true}, Case{"9223372036854775808", HIGH, false},
                          Case{"-9223372036854775808", LOW, true}, Case{"-9223372036854775809", LOW, false},
                          Case{"00000000000000000000000000001", 1, true}, Case{"x", std::nullopt, true}}) {
        const auto number = core::read_whole_number_text(c.text);
        ASSERT_EQ(number.has_value(), c.value.has_value()) << c.text;
        if (number) {
            EXPECT_EQ(number->value, *c.value) << c.text;
            EXPECT_EQ(number->in_range, c.in_range) << c.text;
            EXPECT_EQ(core::parse_whole_number_text(c.text), c.value)
                << "the lenient reading saturates: " << c.text;
        }
    }
}

TEST(Conversions, TruthValueAndBoolean) {
    for (const Json& falsy :
         {Json(false), Json(nullptr), Json(0), Json(0.0), Json(""), Json::array(), Json::object()}) {
        EXPECT_FALSE(core::truth_value(falsy)) << falsy.dump();
    }
    for (const Json& truthy :
         {Json(true), Json(2), Json(-1), Json(0.5), Json("0"), Json::array({0}), Json::object({{"a", 0}})}) {
        EXPECT_TRUE(core::truth_value(truthy)) << truthy.dump();
    }
    EXPECT_EQ(core::to_boolean(Json(true)), true);
    EXPECT_EQ(core::to_boolean(Json(0)), false);
    EXPECT_EQ(core::to_boolean(Json(5)), true);
    EXPECT_EQ(core::to_boolean(Json("true")), std::nullopt);
    EXPECT_EQ(core::to_boolean(Json(nullptr)), std::nullopt);
}

}  // namespace
