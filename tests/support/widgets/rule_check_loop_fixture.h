#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/common/json_input.h"
#include "monitor/loop/rule_check_loop.h"
#include "support/core/temp_folder.h"
#include "support/core/virtual_time.h"
#include "support/widgets/recording_duties.h"

namespace test_support {

using core::Json;
using core::RestrictionReason;
using namespace std::chrono_literals;

class RecordingCountdown final : public monitor::Countdown {
  public:
    std::vector<RestrictionReason> opened;
    int resets = 0;
    bool is_active = false;

    bool active() const override { return is_active; }
    void open(RestrictionReason reason) override {
        opened.push_back(reason);
        is_active = true;
    }
    void reset() override {
        ++resets;
        is_active = false;
    }
};

// The loop with recording duties and a recording countdown over a temporary data folder, in virtual time.
class RuleCheckLoop : public testing::Test {
  protected:
    // 2026-12-14 is a Monday.
    static core::LocalDateTime monday(int hour, int minute, double second = 0) {
        return core::make_local_date_time(2026, 12, 14, hour, minute, second);
    }

    explicit RuleCheckLoop(core::LocalDateTime start = monday(12, 0)) : time(start), readings(start) {
        std::filesystem::create_directories(folder / "Mirevane");
        loop.set_countdown(countdown);
    }

    void write_settings(const Json& document) { folder.write("Mirevane/Mirevane.json", document.dump(4)); }
    void write_settings_text(const std::string& text) { folder.write("Mirevane/Mirevane.json", text); }
    static Json rules(const std::string& start, const std::string& end) {
        Json days = Json::object();
        for (auto key : {"sun", "mon", "tue", "wed", "thu", "fri", "sat", "hol"}) {
            days[key] = true;
        }
        return {{"rules", Json::array({{{"id", 1},
                                        {"name", "ルール 1"},
                                        {"active", true},
                                        {"start_time", start},
                                        {"end_time", end},
                                        {"days", days}}})}};
    }

    // The countdown ends as the real one does: it restarts the loop.
    void finish_countdown() {
        countdown.is_active = false;
        loop.start();
    }

    std::size_t count_lines(std::string_view prefix) const {
        std::size_t count = 0;
        for (const auto& line : lines) {
            count += line.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

    test_support::TempFolder folder;
    test_support::VirtualTime time;
    core::ClockReadings readings;
    test_support::NoHolidays holidays;
    test_support::RecordingOverride admin_override;
    test_support::RecordingPostLockWatch post_lock_watch;
    test_support::RecordingUsage usage;
    test_support::RecordingGrace grace;
    RecordingCountdown countdown;
    std::vector<std::string> lines;
    int desktop_readings = 0;
    monitor::RuleCheckLoop loop{
        time,
        time,
        readings,
        {holidays, admin_override, post_lock_watch, usage, grace},
        {folder / "Mirevane" / "Mirevane.json", folder / "Mirevane" / "ravik_resume_now.flag",
         folder / "Mirevane" / "Mirevane_notices.json"},
        [this] {
            ++desktop_readings;
            return core::DesktopState::unlocked;
        },
        [this](std::string_view line) { lines.emplace_back(line); }};
};

}  // namespace test_support
