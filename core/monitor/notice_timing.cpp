/*
 * On each tick it first prunes done_ of moments already past. It then marks every lead the moment
 * ahead has reached and offers only the nearest newly reached lead. On a fresh tick the leads are
 * marked the same way but nothing is returned, which is how old notices are dropped.
 */
#include "core/monitor/notice_timing.h"

#include <cmath>

namespace core {

std::optional<DueNotice> NoticeTiming::on_tick(LocalDateTime now, std::optional<RestrictionAhead> ahead,
                                               const std::vector<int>& leads, std::chrono::seconds countdown,
                                               bool fresh) {
    // Entries for a moment equal to `now` stay, and earlier ones go so the set does not grow.
    std::erase_if(done_, [&](const auto& entry) { return entry.first < now; });
    if (!ahead) {
        return std::nullopt;
    }
    const double remaining = seconds_between(ahead->moment, now);
    // For example, with a 60 s countdown and 45 s left, nothing is shown and no lead is marked.
    if (remaining < static_cast<double>(countdown.count())) {
        return std::nullopt;
    }
    std::optional<int> nearest;
    for (const int lead : leads) {
        // For example, with leads {10, 5, 1} and 240 s left, 10 and 5 are newly marked, the
        // nearest is 5, and 1 waits.
        if (remaining <= lead * 60.0 && done_.emplace(ahead->moment, lead).second) {
            nearest = nearest ? std::min(*nearest, lead) : lead;
        }
    }
    if (!nearest || fresh) {
        return std::nullopt;
    }
    // Rounding up means 240 s left gives 4 minutes and 241 s gives 5.
    return DueNotice{.kind = ahead->kind,
                     .moment = ahead->moment,
                     .lead_minutes = *nearest,
                     .minutes_left = static_cast<int>(std::ceil(remaining / 60.0))};
}

}  // namespace core
