/*
 * Converts moments to and from the record files' date-time text and reads bare dates, accepting
 * each only at its exact length.
 */
#include "core/records/record_time.h"

namespace core {

std::string format_record_time(LocalDateTime moment) {
    std::string text = format_date_time(moment);
    // A space at index 10, between the date and the time, becomes the record form's 'T'.
    if (text.size() > 10 && text[10] == ' ') {
        text[10] = 'T';
    }
    return text;
}

std::optional<LocalDateTime> parse_record_time(std::string_view text) {
    if (text.size() != 19 || text[10] != 'T') {
        return std::nullopt;
    }
    return parse_local_date_time(text);
}

LocalDateTime whole_second(LocalDateTime moment) {
    return std::chrono::floor<std::chrono::seconds>(moment);
}

std::optional<LocalDate> parse_record_date(std::string_view text) {
    // A date-time text is refused by its length, so a record date never carries a time.
    if (text.size() != 10) {
        return std::nullopt;
    }
    const auto moment = parse_local_date_time(text);
    if (!moment) {
        return std::nullopt;
    }
    return date_of(*moment);
}

}  // namespace core
