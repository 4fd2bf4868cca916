// The record of events (Mirevane_events.json): its reader, its writer, an append and the clearing.
//
// Properties: nothing throws; what is read holds at most 1000 events, oldest first, each valid and in its
// recorded form, with a text to show; the events written read back the same, and a second writing gives the
// same bytes; an append keeps the events of the last 180 days and the new one, oldest first, at most the 1000
// newest of them; clearing leaves exactly the one event that says so.

#include <algorithm>

#include "core/records/event_record.h"
#include "fuzz_support.h"

namespace {

const core::LocalDateTime NOW = core::make_local_date_time(2026, 12, 17, 15, 2, 10);

void check_kept(const std::vector<core::Event>& events, std::string_view what) {
    fuzz::check(events.size() <= core::EVENTS_MAX_COUNT, std::string(what) + ": at most 1000 events");
    fuzz::check(std::is_sorted(events.begin(), events.end(),
                               [](const core::Event& a, const core::Event& b) { return a.at < b.at; }),
                std::string(what) + ": oldest first");
    for (const auto& event : events) {
        fuzz::check(core::is_valid_event(event), std::string(what) + ": only valid events");
        fuzz::check(core::recorded_form(event) == event, std::string(what) + ": in their recorded form");
        fuzz::check(!core::event_text(event).empty(), std::string(what) + ": each with a text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the record of events' reader and writer", [&] {
        const auto file = fuzz::scratch_folder() / "Mirevane_events.json";
        fuzz::write_bytes(file, text);
        const std::vector<core::Event> events = core::read_events(file);
        check_kept(events, "the events read");
        fuzz::check(core::parse_events(text) == events || text.size() > core::EVENTS_FILE_MAX_BYTES,
                    "the file reads as its text parses");

        const std::string written = core::events_text(events);
        fuzz::write_bytes(file, written);
        fuzz::check(core::read_events(file) == events, "the events written read back the same");
        fuzz::check_equal(core::events_text(core::read_events(file)), written,
                          "a second writing, the same bytes");

        fuzz::write_bytes(file, text);
        const core::Event started = core::monitor_started_event(NOW);
        fuzz::check(core::append_event(file, started, NOW).ok(), "an append is written");
        const std::vector<core::Event> appended = core::read_events(file);
        check_kept(appended, "the events after an append");
        std::vector<core::Event> expected = events;
        expected.push_back(started);
        fuzz::check(appended == core::kept_events(expected, NOW), "an append keeps what a write keeps");
        const auto later = std::count_if(events.begin(), events.end(),
                                         [](const core::Event& event) { return event.at > NOW; });
        fuzz::check(std::find(appended.begin(), appended.end(), started) != appended.end() ||
                        later >= static_cast<std::ptrdiff_t>(core::EVENTS_MAX_COUNT),
                    "the appended event is there, unless 1000 events after it are");
        const auto oldest_kept = NOW - std::chrono::days(core::EVENTS_MAX_AGE_DAYS);
        fuzz::check(std::none_of(appended.begin(), appended.end(),
                                 [&](const core::Event& event) { return event.at < oldest_kept; }),
                    "none older than 180 days");

        fuzz::check(core::clear_events(file, NOW).ok(), "the clearing is written");
        fuzz::check(core::read_events(file) == std::vector<core::Event>{core::records_cleared_event(NOW)},
                    "clearing leaves the one event that says so");
    });
    return 0;
}
