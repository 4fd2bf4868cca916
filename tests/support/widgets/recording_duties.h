#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/monitor/monitor_duties.h"

namespace test_support {

// Usage accounting that records what the tick asks of it; the allowance is spent when the test says so.
class RecordingUsage final : public core::UsageAccounting {
  public:
    // ("account", t) or ("write_off", t), in call order.
    std::vector<std::pair<std::string, core::LocalDateTime>> calls;
    bool spent = false;
    // Today's use as the test sets it.
    std::chrono::seconds used{0};

    void account_until(const core::TickSnapshot& tick) override { calls.emplace_back("account", tick.now); }
    void write_off_until(core::LocalDateTime now) override { calls.emplace_back("write_off", now); }
    bool limit_reached(const core::TickSnapshot&) const override { return spent; }
    std::chrono::seconds used_on(core::LocalDate) const override { return used; }
};

class RecordingPostLockWatch final : public core::PostLockWatch {
  public:
    int begun = 0;
    int cleared = 0;
    bool deferring = false;

    void begin(core::LocalDateTime) override { ++begun; }
    void clear() override { ++cleared; }
    bool defer(const core::TickSnapshot&, bool) override { return deferring; }
};

class RecordingOverride final : public core::AdminOverride {
  public:
    bool is_active = false;
    std::optional<core::LocalDateTime> until;
    int cleared = 0;

    core::OverrideCheck check(core::LocalDateTime) override {
        return {.active = is_active, .until = is_active ? until : std::nullopt, .ended_at = std::nullopt};
    }
    bool set(core::LocalDateTime, std::string_view) override { return false; }
    void clear() override {
        ++cleared;
        is_active = false;
    }
};

class RecordingGrace final : public core::LoginGrace {
  public:
    bool is_active = false;
    int cleared = 0;

    bool active(const core::TickSnapshot&) override { return is_active; }
    void clear() override {
        ++cleared;
        is_active = false;
    }
};

// No holidays.
class NoHolidays final : public core::HolidaySource {
  public:
    void reload(const std::string&, core::HolidayCalendar& calendar) override { calendar = {}; }
};

}  // namespace test_support
