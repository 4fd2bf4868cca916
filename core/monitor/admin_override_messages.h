#pragma once

#include <string>
#include <string_view>

#include "core/time/local_time.h"

namespace core {

// 00:00:00 of the day after now's date: a full day ahead at exactly midnight.
LocalDateTime next_midnight(LocalDateTime now);

// The information box that confirms a granted override.
struct OverrideMessage {
    std::string title;
    std::string text;
    bool operator==(const OverrideMessage&) const = default;
};

// An override for a number of minutes; `label` is the chosen duration as its button says it ("30分間").
OverrideMessage _timed_override_message(std::string_view label, LocalDateTime end);
OverrideMessage _midnight_override_message(LocalDateTime end);

}  // namespace core
