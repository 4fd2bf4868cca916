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
    for (const Case& c : {Case{12, 12}, Case{-3, -3}, Case{12.7, 12}, Case{-12.7, -12}, Case{true, 1},
                          Case{false, 0}, Case{"42", 42}, Case{" -7 ", -7}, Case{"+8", 8}, Case{"\t9\n", 9},
                          Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"1.5", std::nullopt},
                          Case{"1e3", std::nullopt}, Case{"- 1", std::nullopt}, Case{"abc", std::nullopt},
                          Case{nullptr, std::nullopt}, Case{Json::array({1}), std::nullopt},
                          Case{Json::object(), std::nullopt},
                          Case{"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
                          Case{18446744073709551615ull, std::numeric_limits<std::int64_t>::max()}}) {
        EXPECT_EQ(core::to_whole_number(c.value), c.expected) << c.value.dump();
    }
}

TEST(Conversions, TruthValueAndBoolean) {
    for (const Json& falsy : {Json(false), Json(nullptr), Json(0), Json(0.0), Json(""), Json::array(), Json::object()}) {
        EXPECT_FALSE(core::truth_value(falsy)) << falsy.dump();
    }
    for (const Json& truthy : {Json(true), Json(2), Json(-1), Json(0.5), Json("0"), Json::array({0}),
                               Json::object({{"a", 0}})}) {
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
