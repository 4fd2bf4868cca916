#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/event.h"
#include "platform/result.h"

namespace core {

// The record of events in the data folder, oldest first, one event a line:
//   {
//     "version": 1,
//     "events": [
//       {"at": "2026-12-17T15:02:10", "kind": "wrong_password", "detail": {"where": "管理者メニュー"}},
//       {"at": "2026-12-17T15:03:00", "kind": "monitor_started", "detail": {}}
//     ]
//   }
// 2-space indent, UTF-8 as it is (nothing beyond ASCII escaped), no line end at the end.
inline constexpr std::string_view EVENTS_FILE = "Mirevane_events.json";
inline constexpr std::size_t EVENTS_MAX_COUNT = 1000;
// Events older than this many days before the moment of a write are dropped with it.
inline constexpr int EVENTS_MAX_AGE_DAYS = 180;
// A thousand of the longest events take some 150 kB; a larger file is unreadable (so as empty), and the next
// append replaces it.
inline constexpr std::uintmax_t EVENTS_FILE_MAX_BYTES = 512 * 1024;

// The file's text for these events, in their order (taken as valid and in their recorded form).
std::string events_text(const std::vector<Event>& events);

// The valid events of a text in their recorded form, oldest first (events of the same moment in the file's
// order), at most the EVENTS_MAX_COUNT newest. A text that is no such document (no JSON, no object, another
// version, nested too deep) gives none; an entry that is no valid event is left out, and so are details its
// kind does not know. Never throws.
std::vector<Event> parse_events(std::string_view text);

// The file's events as parse_events gives them; a missing, unreadable or too large file gives none.
std::vector<Event> read_events(const std::filesystem::path& file);

// The events as a write keeps them: oldest first, none older than EVENTS_MAX_AGE_DAYS before `now`, at most
// the EVENTS_MAX_COUNT newest.
std::vector<Event> kept_events(std::vector<Event> events, LocalDateTime now);

// Adds `event` (in its recorded form) to the file's events and writes them as kept_events keeps them, through
// `<file>.tmp`, replacing the file in one step; a missing, malformed or hostile file is replaced, one that
// cannot be read at this moment is left as it is (see record_text_to_change). Fails for an event that is not
// valid (nothing written), or with the system's error (then the file is untouched).
platform::Status append_event(const std::filesystem::path& file, const Event& event, LocalDateTime now);

// Replaces the file by one holding a single records_cleared event at `now`.
platform::Status clear_events(const std::filesystem::path& file, LocalDateTime now);

}  // namespace core
