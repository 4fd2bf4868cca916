#pragma once

#include <string_view>

namespace core {

// Why the PC must be restricted now. A rule window wins over a spent allowance.
enum class RestrictionReason { none, rule, available_time };

inline constexpr std::string_view RESTRICTION_REASON_RULE = "rule";
inline constexpr std::string_view RESTRICTION_REASON_AVAILABLE_TIME = "available_time";

inline std::string_view restriction_reason_text(RestrictionReason reason) {
    switch (reason) {
        case RestrictionReason::rule:
            return RESTRICTION_REASON_RULE;
        case RestrictionReason::available_time:
            return RESTRICTION_REASON_AVAILABLE_TIME;
        default:
            return "none";
    }
}

}  // namespace core
