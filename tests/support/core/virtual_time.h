#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "core/time/clock.h"
#include "core/time/timers.h"

namespace test_support {

// A fake clock and a virtual-time timer loop in one. advance() moves time forward, firing every timer that
// falls due on the way, in order of due time (then of creation), with the clock set to each due time.
// Timers run on elapsed time, as real event loops do; jump_clock() changes only the wall clock (a clock
// change, or time that passed while the machine slept).
class VirtualTime final : public core::Clock, public core::Timers {
  public:
    explicit VirtualTime(core::LocalDateTime start, double epoch_seconds_at_start = 1'800'000'000.0)
        : wall_(start), epoch_at_start_(epoch_seconds_at_start), start_(start) {}

    core::LocalDateTime now() const override { return wall_; }
    double epoch_seconds() const override {
        return epoch_at_start_ + std::chrono::duration<double>(wall_ - start_).count();
    }

    core::TimerId start_once(std::chrono::milliseconds delay, std::function<void()> callback) override {
        const core::TimerId id = next_id_++;
        pending_.emplace(std::make_pair(elapsed_ + delay, id), std::move(callback));
        return id;
    }

    void cancel(core::TimerId id) override {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->first.second == id) {
                pending_.erase(it);
                return;
            }
        }
    }

    // Moves time forward by `delta`, firing due timers on the way.
    void advance(std::chrono::milliseconds delta) {
        const auto target = elapsed_ + delta;
        while (!pending_.empty() && pending_.begin()->first.first <= target) {
            auto due = pending_.begin();
            move_to(due->first.first);
            auto callback = std::move(due->second);
            pending_.erase(due);
            callback();
        }
        move_to(target);
    }
    void advance_seconds(double seconds) {
        advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    }

    // Sets the wall clock forward (or back) without any timer noticing.
    void jump_clock(std::chrono::microseconds delta) { wall_ += delta; }

    std::size_t pending_count() const { return pending_.size(); }
    // Time until the next timer falls due, or nothing.
    std::optional<std::chrono::milliseconds> next_due_in() const {
        if (pending_.empty()) {
            return std::nullopt;
        }
        return pending_.begin()->first.first - elapsed_;
    }

  private:
    void move_to(std::chrono::milliseconds elapsed) {
        wall_ += elapsed - elapsed_;
        elapsed_ = elapsed;
    }

    core::LocalDateTime wall_;
    double epoch_at_start_;
    core::LocalDateTime start_;
    std::chrono::milliseconds elapsed_{0};
    std::map<std::pair<std::chrono::milliseconds, core::TimerId>, std::function<void()>> pending_;
    core::TimerId next_id_ = 1;
};

}  // namespace test_support
