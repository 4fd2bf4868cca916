// The administrator override in the running monitor: restored at start, holding back every restriction
// until its end, ended by a save in the settings program.

#include <gtest/gtest.h>

#include "core/monitor/admin_override_store.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using namespace std::chrono_literals;

// The monitor starts at 12:00:02.5 on a Monday, inside a rule that runs from 11:00 to 14:00.
class MonitorAdminOverride : public test_support::MonitorFixture {
  protected:
    MonitorAdminOverride() : MonitorFixture(monday(12, 0, 2.5)) { write_settings(rules("11:00", "14:00")); }

    // What a monitor running before this one stored when it granted an override.
    void granted_before_restart(core::LocalDateTime end, std::string_view mode) {
        const core::DataFolder data_folder(core::ProgramKind::monitor, environment, folder / "bin");
        core::AdminOverrideStore earlier(data_folder, nullptr);
        ASSERT_TRUE(earlier.set(end, mode));
    }

    std::filesystem::path override_file() const { return data_path("Mirevane_admin_override.json"); }
};

TEST_F(MonitorAdminOverride, ARestoredOverrideHoldsBackTheCountdownUntilItsEndToTheSecond) {
    // The earlier monitor's end had a fraction; the file keeps 12:00:12, so the tick at 12:00:12.5 is past
    // it.
    granted_before_restart(monday(12, 0, 12.7), core::OVERRIDE_MODE_UNTIL_MIDNIGHT);
    start();
    EXPECT_FALSE(countdown_opened());
    time.advance(5s);  // 12:00:07.5
    EXPECT_FALSE(countdown_opened());
    EXPECT_TRUE(tick_just_scheduled());
    time.advance(5s);  // 12:00:12.5

    EXPECT_TRUE(countdown_opened()) << "the first tick after the end judges the rule afresh";
    EXPECT_FALSE(std::filesystem::exists(override_file()));
    using Call = std::pair<std::string, core::LocalDateTime>;
    EXPECT_EQ(usage.calls, (std::vector<Call>{{"write_off", monday(12, 0, 2.5)},
                                              {"write_off", monday(12, 0, 7.5)},
                                              {"write_off", monday(12, 0, 12)},
                                              {"account", monday(12, 0, 12.5)}}))
        << "time under the override is written off up to its end; only what follows counts";
    EXPECT_TRUE(lines.empty());
}

TEST_F(MonitorAdminOverride, AnOverrideThatEndedWhileTheMonitorWasNotRunningIsDeletedAtStart) {
    for (const auto end : {monday(11, 30), monday(12, 0, 2)}) {  // long gone; the start's own second
        SCOPED_TRACE(core::format_date_time(end));
        granted_before_restart(end, core::OVERRIDE_MODE_TIMED);
        start();
        EXPECT_FALSE(std::filesystem::exists(override_file()));
        EXPECT_TRUE(countdown_opened()) << "the first tick judges the rule";
        app.reset();
        test_support::flush_deferred_deletes();
    }
}

TEST_F(MonitorAdminOverride, AHandWrittenOverrideWithAFarEndIsClearedAtStart) {
    std::filesystem::create_directories(folder / "Mirevane");
    folder.write("Mirevane/Mirevane_admin_override.json",
                 R"({"version": 1, "mode": "timed", "until": "9999-12-31T23:59:59"})");
    start();
    EXPECT_FALSE(std::filesystem::exists(override_file()));
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "Admin override until 9999-12-31T23:59:59 ends later than any override can; clearing it."});
    EXPECT_TRUE(countdown_opened()) << "the first tick judges the rule";
}

TEST_F(MonitorAdminOverride, ASaveInTheSettingsProgramEndsTheOverrideAtTheNextTick) {
    granted_before_restart(monday(18, 0), core::OVERRIDE_MODE_TIMED);
    start();
    time.advance(5s);
    ASSERT_FALSE(countdown_opened());

    folder.write("Mirevane/ravik_resume_now.flag", "");
    time.advance(5s);
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag")));
    EXPECT_FALSE(std::filesystem::exists(override_file()));
    EXPECT_TRUE(countdown_opened()) << "the same tick judges the rule";
    EXPECT_TRUE(lines.empty());
}

}  // namespace
