#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/time/local_time.h"

namespace core {

// The date-times of the record files: "%Y-%m-%dT%H:%M:%S", whole seconds, no zone.
std::string format_record_time(LocalDateTime moment);
// Only that exact form (19 characters, a valid date and time); anything else gives nothing.
std::optional<LocalDateTime> parse_record_time(std::string_view text);
// The moment cut to its whole second, as the record files keep it.
LocalDateTime whole_second(LocalDateTime moment);

// A date "%Y-%m-%d" of a valid calendar date in exactly that form; anything else gives nothing.
std::optional<LocalDate> parse_record_date(std::string_view text);

}  // namespace core
