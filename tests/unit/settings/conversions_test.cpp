#include <gtest/gtest.h>

#include "core/settings/json_values.h"
#include "core/time/local_time.h"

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

TEST(LocalTime, SecondsAreWrittenWithAFraction) {
    EXPECT_EQ(core::format_seconds(61.0), "61.0");
    EXPECT_EQ(core::format_seconds(61.25), "61.25");
    EXPECT_EQ(core::format_seconds(300.000001), "300.000001");
    EXPECT_EQ(core::format_seconds(-5.0), "-5.0");
}

TEST(LocalTime, DatesAndMinutes) {
    const auto moment = core::make_local_date_time(2027, 1, 1, 0, 30, 59.5);
    EXPECT_EQ(core::format_date(core::date_of(moment)), "2027-01-01");
    EXPECT_EQ(core::format_date(core::previous_day(core::date_of(moment))), "2026-12-31");
    EXPECT_EQ(core::minute_of_day(moment), 30);
    EXPECT_EQ(core::weekday_index_monday_first(core::date_of(moment)), 4) << "2027-01-01 is a Friday";
    EXPECT_EQ(core::format_date_time(moment), "2027-01-01 00:30:59");
    EXPECT_DOUBLE_EQ(core::seconds_between(moment, core::make_local_date_time(2027, 1, 1)), 1859.5);
}

}  // namespace
