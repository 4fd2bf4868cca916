#include "core/records/event_record.h"

#include <algorithm>
#include <cerrno>

#include "core/common/json_input.h"
#include "core/records/record_file.h"
#include "core/records/record_time.h"
#include "platform/files.h"

namespace core {
namespace {

std::string event_line(const Event& event) {
    std::string line = "{\"at\": " + json_string_text(format_record_time(event.at)) +
                       ", \"kind\": " + json_string_text(event.kind) + ", \"detail\": {";
    bool first = true;
    for (const auto& [key, value] : event.detail) {
        line += (first ? "" : ", ") + json_string_text(key) + ": " + json_string_text(value);
        first = false;
    }
    return line + "}}";
}

// The entry as an event, when it is a valid one: an object with "at" and "kind" strings and "detail" an
// object (or left out when the kind needs none) whose members the kind needs are strings.
std::optional<Event> event_of(const Json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto at = entry.find("at");
    const auto kind = entry.find("kind");
    const auto detail = entry.find("detail");
    if (at == entry.end() || !at->is_string() || kind == entry.end() || !kind->is_string() ||
        (detail != entry.end() && !detail->is_object())) {
        return std::nullopt;
    }
    const auto moment = parse_record_time(at->get_ref<const std::string&>());
    if (!moment) {
        return std::nullopt;
    }
    Event event{.at = *moment, .kind = kind->get<std::string>(), .detail = {}};
    if (detail != entry.end()) {
        for (const auto& [key, value] : detail->items()) {
            if (value.is_string()) {
                event.detail.emplace(key, value.get<std::string>());
            }
        }
    }
    if (!is_valid_event(event)) {
        return std::nullopt;
    }
    return recorded_form(event);
}

// Oldest first, the same moments in their order; the newest EVENTS_MAX_COUNT.
void order_and_cap(std::vector<Event>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    if (events.size() > EVENTS_MAX_COUNT) {
        events.erase(events.begin(), events.end() - static_cast<std::ptrdiff_t>(EVENTS_MAX_COUNT));
    }
}

platform::Status write_events(const std::filesystem::path& file, const std::vector<Event>& events) {
    return platform::write_file_replacing(file, events_text(events));
}

}  // namespace

std::string events_text(const std::vector<Event>& events) {
    std::string text = "{\n  \"version\": 1,\n  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        text += (i == 0 ? "\n    " : ",\n    ") + event_line(events[i]);
    }
    return text + (events.empty() ? "]\n}" : "\n  ]\n}");
}

std::vector<Event> parse_events(std::string_view text) {
    const auto document = parse_json_input(text);
    if (!document || !is_document_of_version(document.value(), 1)) {
        return {};
    }
    const Json& root = document.value();
    const auto entries = root.find("events");
    if (entries == root.end() || !entries->is_array()) {
        return {};
    }
    std::vector<Event> events;
    for (const Json& entry : *entries) {
        if (auto event = event_of(entry)) {
            events.push_back(std::move(*event));
        }
    }
    order_and_cap(events);
    return events;
}

std::vector<Event> read_events(const std::filesystem::path& file) {
    const auto text = platform::read_file(file, EVENTS_FILE_MAX_BYTES);
    return text ? parse_events(text.value()) : std::vector<Event>{};
}

std::vector<Event> kept_events(std::vector<Event> events, LocalDateTime now) {
    const LocalDateTime oldest_kept = now - std::chrono::days(EVENTS_MAX_AGE_DAYS);
    std::erase_if(events, [&](const Event& event) { return event.at < oldest_kept; });
    order_and_cap(events);
    return events;
}

platform::Status append_event(const std::filesystem::path& file, const Event& event, LocalDateTime now) {
    if (!is_valid_event(event)) {
        return platform::SystemError{EINVAL, "not a valid event of the record: " + event.kind};
    }
    const auto text = record_text_to_change(file, EVENTS_FILE_MAX_BYTES);
    if (!text) {
        return text.error();
    }
    std::vector<Event> events = parse_events(text.value());
    events.push_back(recorded_form(event));
    return write_events(file, kept_events(std::move(events), now));
}

platform::Status clear_events(const std::filesystem::path& file, LocalDateTime now) {
    return write_events(file, {records_cleared_event(now)});
}

}  // namespace core
