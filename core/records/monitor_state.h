#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/event.h"
#include "platform/files.h"
#include "platform/result.h"

namespace core {

// The monitor's own state beside the other data files, on one line:
//   {"version": 1, "boot": "<boot identity>", "session": "<logon session identity>",
//    "alive_at": "2026-12-17T15:02:10", "clean_stop": false}
// (one line in the file). At its next start the monitor tells from it how the previous run ended.
inline constexpr std::string_view MONITOR_STATE_FILE = "Ravik_state.json";
// A real file is some 150 bytes; identities longer than this are no identities the system gives.
inline constexpr std::uintmax_t MONITOR_STATE_MAX_BYTES = 4 * 1024;
inline constexpr std::size_t MONITOR_IDENTITY_MAX_BYTES = 256;

struct MonitorState {
    std::string boot;     // the identity of the system's boot the monitor ran in
    std::string session;  // the identity of the logon session it ran in
    LocalDateTime alive_at;
    bool clean_stop = false;  // stopped by a logoff or shutdown, not killed or crashed

    bool operator==(const MonitorState&) const = default;
};

// The file's text (the moment cut to its whole second).
std::string monitor_state_text(const MonitorState& state);
// The state of a text in exactly that shape (version 1, identities strings of at most
// MONITOR_IDENTITY_MAX_BYTES, the moment in the record files' form, clean_stop a boolean), else none.
std::optional<MonitorState> parse_monitor_state(std::string_view text);
// The file's state; a missing, unreadable, too large or malformed file gives none. Never throws.
std::optional<MonitorState> read_monitor_state(const std::filesystem::path& file);
// Writes the state through `<file>.tmp`, replacing the file in one step; fails with the system's error (then
// the file is untouched). Written every minute, so flushed by the system in its own time unless `flush` says
// otherwise.
platform::Status write_monitor_state(const std::filesystem::path& file, const MonitorState& state,
                                     platform::FileFlush flush = platform::FileFlush::by_system);

// How the previous run of the monitor ended, as its state at this start tells.
enum class PreviousRun {
    unknown,           // no state (the first start, or a state file lost or malformed)
    stopped_cleanly,   // by a logoff or shutdown
    ended_in_session,  // gone while this logon session (and boot) went on: stopped by someone
    ended_unclean,     // gone without a clean stop in an earlier session or boot: killed, crashed, power lost
};

// What to record at start besides monitor_started.
struct StartJudgement {
    PreviousRun previous = PreviousRun::unknown;
    std::optional<Event> event;  // monitor_ended_in_session or monitor_ended_unclean, at `now`
};

// The judgement at a start in boot `boot` and session `session` at `now`. An empty identity is an unknown
// one: it never counts as the same session or boot.
StartJudgement judge_start(const std::optional<MonitorState>& previous, const std::string& boot,
                           const std::string& session, LocalDateTime now);

// When the monitor writes the moment it was last seen alive: at the first check, then once a minute. A clock
// set back makes it due at once, so that a stamp from the future does not hold the next one back.
class AliveStamp {
  public:
    static constexpr std::chrono::seconds INTERVAL{60};

    bool due(LocalDateTime now) const { return !last_ || now >= *last_ + INTERVAL || now < *last_; }
    void mark(LocalDateTime now) { last_ = now; }

  private:
    std::optional<LocalDateTime> last_;
};

}  // namespace core
