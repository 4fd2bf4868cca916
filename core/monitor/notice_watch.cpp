/*
 * Connects the notices file's settings, the tick's facts and NoticeTiming into one call per tick,
 * logging any notice shown. settings_ points at a default NoticeSettings until the first reload
 * and afterwards at the loader's result. fresh_ starts true and is set again by restart.
 */
#include "core/monitor/notice_watch.h"

#include <string>
#include <utility>

namespace core {
namespace {

// A default-constructed value gives settings_ something to point at before any reload.
const NoticeSettings NOTICES_OFF{};

}  // namespace

NoticeWatch::NoticeWatch(ConsoleSink console)
    : console_(or_silent(std::move(console))), loader_(console_), settings_(&NOTICES_OFF) {}

std::optional<DueNotice> NoticeWatch::on_tick(const TickSnapshot& tick, const AheadFacts& facts) {
    // The flag is consumed on every call, whether or not notices are enabled.
    const bool fresh = std::exchange(fresh_, false);
    if (!enabled()) {
        return std::nullopt;
    }
    std::optional<DueNotice> due = timing_.on_tick(tick.now, restriction_ahead(tick, facts),
                                                   settings_->lead_minutes, tick.settings.countdown, fresh);
    if (due) {
        console_(std::string("Notice shown: ") + notice_kind_name(due->kind) + ", " +
                 std::to_string(due->minutes_left) + " min ahead");
    }
    return due;
}

const char* notice_kind_name(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::allowance:
            return "allowance";
        case NoticeKind::extension_end:
            return "extension end";
        case NoticeKind::rule_window:
            // This case shares the fallback return with any value outside the three named ones.
            break;
    }
    return "rule window";
}

}  // namespace core
