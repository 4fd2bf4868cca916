#include "core/settings/json_values.h"

#include "core/common/text.h"
#include "core/settings/settings_document.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr auto INT64_LOW = std::numeric_limits<std::int64_t>::min();
constexpr auto INT64_HIGH = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::optional<WholeNumberText> read_whole_number_text(std::string_view text) {
    text = trim_white_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude is gathered without sign, so that the lowest value, whose magnitude is one more than
    // the highest, is read exactly too.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT64_HIGH) + 1 : INT64_HIGH;
    std::uint64_t magnitude = 0;
    bool in_range = true;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (in_range && magnitude > (limit - digit) / 10) {
            in_range = false;
        }
        if (in_range) {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (!in_range) {
        return WholeNumberText{negative ? INT64_LOW : INT64_HIGH, false};
    }
    if (negative) {
        // -magnitude computed without overflowing at the lowest value.
        return WholeNumberText{magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1, true};
    }
    return WholeNumberText{static_cast<std::int64_t>(magnitude), true};
}

std::optional<std::int64_t> parse_whole_number_text(std::string_view text) {
    const auto number = read_whole_number_text(text);
    if (!number) {
        return std::nullopt;
    }
    return number->value;
}

std::optional<std::int64_t> to_whole_number(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            return number > static_cast<std::uint64_t>(INT64_HIGH) ? INT64_HIGH
                                                                   : static_cast<std::int64_t>(number);
        }
        case Json::value_t::number_float: {
            const double number = std::trunc(value.get<double>());
            if (std::isnan(number)) {
                return std::nullopt;
            }
            if (number >= 9.2e18) {
                return INT64_HIGH;
            }
            if (number <= -9.2e18) {
                return INT64_LOW;
            }
            return static_cast<std::int64_t>(number);
        }
        case Json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        case Json::value_t::string:
            return parse_whole_number_text(value.get_ref<const std::string&>());
        default:
            return std::nullopt;
    }
}

bool truth_value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return false;
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
            return value.get<std::int64_t>() != 0;
        case Json::value_t::number_unsigned:
            return value.get<std::uint64_t>() != 0;
        case Json::value_t::number_float:
            return value.get<double>() != 0.0;
        case Json::value_t::string:
            return !value.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
            return !value.empty();
        default:
            return true;
    }
}

std::optional<bool> to_boolean(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer()) {
        return truth_value(value);
    }
    return std::nullopt;
}

std::int64_t clamp_whole(std::int64_t value, std::int64_t low, std::int64_t high) {
    return std::clamp(value, low, high);
}

std::string json_type_name(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer";
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

std::int64_t allowance_minutes_of_entry(std::string_view text) {
    const auto minutes = parse_whole_number_text(trim_white_space(text));
    return minutes ? clamp_whole(*minutes, AVAILABLE_MINUTES_MIN, AVAILABLE_MINUTES_MAX)
                   : AVAILABLE_MINUTES_DEFAULT;
}

}  // namespace core
