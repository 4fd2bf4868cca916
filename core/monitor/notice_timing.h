#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/time/local_time.h"

namespace core {

// What a restriction ahead comes from, which decides the notice's words.
enum class NoticeKind { rule_window, allowance, extension_end };

// The moment at which, if nothing changes, the monitor would open a countdown.
struct RestrictionAhead {
    NoticeKind kind = NoticeKind::rule_window;
    LocalDateTime moment;
    bool operator==(const RestrictionAhead&) const = default;
};

// A notice to show now.
struct DueNotice {
    NoticeKind kind = NoticeKind::rule_window;
    LocalDateTime moment;
    int lead_minutes = 0;
    int minutes_left = 0;  // whole minutes to the moment, rounded up
    bool operator==(const DueNotice&) const = default;
};

// Decides on each tick whether a notice is due: for each lead time L, once, on the first tick at which the
// moment ahead is at most L minutes away. Never for a moment closer than the countdown's own length, never
// twice for the same moment and lead; when several leads are reached at once only the nearest one is shown.
// At start-up and after a time skip the leads already reached are dropped without a notice, so that no
// burst of old notices comes; the leads still ahead come as usual.
class NoticeTiming {
  public:
    // `leads` in minutes, largest first. `ahead` is none inside a rule window, while a countdown runs and
    // when nothing restricts ahead. `fresh` is true on the first tick after a start-up or a time skip.
    std::optional<DueNotice> on_tick(LocalDateTime now, std::optional<RestrictionAhead> ahead,
                                     const std::vector<int>& leads, std::chrono::seconds countdown,
                                     bool fresh);

  private:
    // The moments and leads already shown or dropped.
    std::set<std::pair<LocalDateTime, int>> done_;
};

}  // namespace core
