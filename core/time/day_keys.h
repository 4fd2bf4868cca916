#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// Day keys in document and display order.
inline constexpr std::array<std::string_view, 8> AVAILABLE_TIME_DAY_KEYS = {"sun", "mon", "tue", "wed",
                                                                            "thu", "fri", "sat", "hol"};
inline constexpr std::array<std::string_view, 8> AVAILABLE_TIME_DAY_LABELS = {"日", "月", "火", "水",
                                                                              "木", "金", "土", "祝"};
inline constexpr std::size_t DAY_KEY_COUNT = AVAILABLE_TIME_DAY_KEYS.size();
inline constexpr std::size_t HOLIDAY_KEY_INDEX = 7;

// Position of a key in document order, or nothing for an unknown text.
std::optional<std::size_t> day_key_index(std::string_view key);

}  // namespace core
