#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/common/console_sink.h"
#include "core/records/event.h"
#include "core/records/monitor_state.h"
#include "core/time/clock.h"
#include "platform/session_identity.h"

namespace monitor {

// The monitor's part in the record a parent reads: at start how the previous run ended and that this one
// began; while it runs the moment it was last seen alive, on a tick at most once a minute (never a write
// per tick); at a logoff or shutdown that it stopped cleanly; and the events the monitor sees on the way.
class MonitorRecord {
  public:
    struct Files {
        std::filesystem::path events;  // Mirevane_events.json
        std::filesystem::path state;   // Ravik_state.json
    };

    MonitorRecord(core::Clock& clock, Files files, platform::SessionIdentity identity,
                  core::ConsoleSink console);
    MonitorRecord(const MonitorRecord&) = delete;
    MonitorRecord& operator=(const MonitorRecord&) = delete;

    // Judges the previous run from the state file, records what it found and monitor_started, and writes
    // the state.
    void start();
    // A tick at `now`: the moment alive is written when a minute has passed since the last (or the clock
    // went back). Nothing after a clean stop.
    void on_tick(core::LocalDateTime now);
    // The session ends (logoff or shutdown): records monitor_stopped and a clean stop, flushed to the disk.
    // Once; the stamp stops.
    void stop_for_session_end();
    // Appends an event at the clock's moment; a failure is one console line.
    void record(const core::Event& event);

  private:
    void write_state(core::LocalDateTime moment, bool clean_stop, platform::FileFlush flush);

    core::Clock& clock_;
    Files files_;
    platform::SessionIdentity identity_;
    core::ConsoleSink console_;
    core::AliveStamp stamp_;
    bool stopped_ = false;
};

}  // namespace monitor
