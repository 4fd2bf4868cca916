#include "monitor/records/monitor_record.h"

#include "core/records/event_record.h"

namespace monitor {

MonitorRecord::MonitorRecord(core::Clock& clock, Files files, platform::SessionIdentity identity,
                             core::ConsoleSink console)
    : clock_(clock),
      files_(std::move(files)),
      identity_(std::move(identity)),
      console_(core::or_silent(std::move(console))) {}

void MonitorRecord::start() {
    const core::LocalDateTime now = clock_.now();
    const core::StartJudgement judgement =
        core::judge_start(core::read_monitor_state(files_.state), identity_.boot, identity_.session, now);
    if (judgement.event) {
        record(*judgement.event);
    }
    record(core::monitor_started_event(now));
    write_state(now, false, platform::FileFlush::by_system);
    stamp_.mark(now);
}

void MonitorRecord::on_tick(core::LocalDateTime now) {
    if (stopped_ || !stamp_.due(now)) {
        return;
    }
    write_state(now, false, platform::FileFlush::by_system);
    stamp_.mark(now);
}

void MonitorRecord::stop_for_session_end() {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    const core::LocalDateTime now = clock_.now();
    record(core::monitor_stopped_event(now));
    write_state(now, true, platform::FileFlush::to_disk);
}

void MonitorRecord::record(const core::Event& event) {
    if (auto appended = core::append_event(files_.events, event, clock_.now()); !appended) {
        console_("Failed to save event record: " + appended.error().text);
    }
}

void MonitorRecord::write_state(core::LocalDateTime moment, bool clean_stop, platform::FileFlush flush) {
    const core::MonitorState state{
        .boot = identity_.boot, .session = identity_.session, .alive_at = moment, .clean_stop = clean_stop};
    if (auto written = core::write_monitor_state(files_.state, state, flush); !written) {
        console_("Failed to save monitor state: " + written.error().text);
    }
}

}  // namespace monitor
