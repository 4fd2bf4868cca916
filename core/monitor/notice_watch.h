#pragma once

#include <filesystem>
#include <optional>

#include "core/common/console_sink.h"
#include "core/monitor/notice_timing.h"
#include "core/monitor/restriction_ahead.h"
#include "core/monitor/tick_snapshot.h"
#include "core/settings/notice_settings.h"

namespace core {

// The notices before a restriction as the monitor's tick runs them: the notices file read with the other
// files, and on each tick that may show one, the notice due, if any, with its console line.
class NoticeWatch {
  public:
    explicit NoticeWatch(ConsoleSink console);

    // Reads the notices file, as every tick does; parsed only when its bytes change.
    void reload(const std::filesystem::path& file) { settings_ = &loader_.load(file); }
    bool enabled() const { return settings_->enabled && !settings_->lead_minutes.empty(); }
    // The next look comes after a start-up or a time skip: leads already reached then pass without a notice.
    void restart() { fresh_ = true; }

    // The notice due at the tick's moment with what else the tick knows, or none (always none while the
    // notices are off).
    std::optional<DueNotice> on_tick(const TickSnapshot& tick, const AheadFacts& facts);

  private:
    ConsoleSink console_;
    NoticeSettingsLoader loader_;
    const NoticeSettings* settings_;
    NoticeTiming timing_;
    bool fresh_ = true;
};

// How the console names what a notice is about.
const char* notice_kind_name(NoticeKind kind);

}  // namespace core
