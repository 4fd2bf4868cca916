#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/json_input.h"

namespace core {

// The lenient conversions of settings values.

// A JSON integer unchanged; a number with a fraction cut to its whole part; true/false as 1/0; a text
// holding a decimal integer (optional sign, surrounding blanks allowed). Anything else gives nothing.
// Values beyond the 64-bit range saturate (every caller clamps to a small range afterwards).
std::optional<std::int64_t> to_whole_number(const Json& value);
std::optional<std::int64_t> parse_whole_number_text(std::string_view text);

// The decimal integer of a text as parse_whole_number_text reads it, with whether it lies within the
// 64-bit range (the value is saturated when it does not). For callers that must not change a value.
struct WholeNumberText {
    std::int64_t value = 0;
    bool in_range = true;
};
std::optional<WholeNumberText> read_whole_number_text(std::string_view text);

// false, null, 0, "", [] and {} are false; every other value is true.
bool truth_value(const Json& value);

// A JSON true/false, or a whole number (non-zero is true). Anything else gives nothing.
std::optional<bool> to_boolean(const Json& value);

std::int64_t clamp_whole(std::int64_t value, std::int64_t low, std::int64_t high);

// The minutes an entry of the daily allowance stands for, as a save writes them: its whole number (white
// space around it allowed) kept within AVAILABLE_MINUTES_MIN and AVAILABLE_MINUTES_MAX, else the default.
std::int64_t allowance_minutes_of_entry(std::string_view text);

// The JSON type of a value, in words, for error messages.
std::string json_type_name(const Json& value);

}  // namespace core
