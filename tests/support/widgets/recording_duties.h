#pragma once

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

    void account_until(core::LocalDateTime now) override { calls.emplace_back("account", now); }
    void write_off_until(core::LocalDateTime now) override { calls.emplace_back("write_off", now); }
    bool limit_reached(core::LocalDateTime) const override { return spent; }
};

class RecordingPostLockWatch final : public core::PostLockWatch {
  public:
    int begun = 0;
    int cleared = 0;
    bool deferring = false;

    void begin() override { ++begun; }
    void clear() override { ++cleared; }
    bool defer(core::LocalDateTime) override { return deferring; }
};

class RecordingOverride final : public core::AdminOverride {
  public:
    bool is_active = false;
    int cleared = 0;

    bool active(core::LocalDateTime) override { return is_active; }
    void clear() override {
        ++cleared;
        is_active = false;
    }
};

class RecordingGrace final : public core::LoginGrace {
  public:
    bool is_active = false;
    int cleared = 0;

    bool active(core::LocalDateTime) override { return is_active; }
    void clear() override {
        ++cleared;
        is_active = false;
    }
};

}  // namespace test_support
