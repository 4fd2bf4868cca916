#include <gtest/gtest.h>

#include "core/settings/save_sequence.h"
#include "core/settings/settings_model.h"

namespace {

// Steps that record their names in order; the answers of the steps that can fail are set per case.
struct RecordedSave {
    std::vector<std::string> calls;
    std::optional<std::string> validation_message;
    bool written = true;
    bool launched = true;
    int tab = 2;

    core::SaveSteps steps() {
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        return {
            .validate =
                [this] {
                    calls.push_back("validate");
                    return validation_message;
                },
            .show_validation_error = [this](const std::string& text) { calls.push_back("error: " + text); },
            .write_settings =
                [this] {
                    calls.push_back("write");
                    return written;
                },
            .request_monitor_resume = record("resume"),
            .clear_changed = record("clear"),
            .apply_autostart = record("autostart"),
            .reload_holidays = record("holidays"),
            .leave_emergency_mode = record("emergency off"),
            .selected_tab =
                [this] {
                    calls.push_back("tab");
                    return tab;
                },
            .rebuild_window = [this](int index) { calls.push_back("rebuild " + std::to_string(index)); },
            .launch_monitor =
                [this] {
                    calls.push_back("launch");
                    return launched;
                },
            .schedule_status_refresh = record("refresh"),
            .forget_monitor_handoff = record("forget")};
    }
};

TEST(SaveSequence, StepsRunInOrderAndStopWhereTheyMust) {
    using Calls = std::vector<std::string>;
    const Calls everything = {"validate",      "write", "resume",    "clear",  "autostart", "holidays",
                              "emergency off", "tab",   "rebuild 2", "launch", "refresh",   "forget"};
    struct Case {
        const char* what;
        std::optional<std::string> validation_message;
        bool written;
        bool launched;
        bool result;
        Calls calls;
    };
    const Case cases[] = {
        {"all well", std::nullopt, true, true, true, everything},
        {"a check fails: its message, nothing written",
         "カウントダウン",
         true,
         true,
         false,
         {"validate", "error: カウントダウン"}},
        {"the write fails: nothing else", std::nullopt, false, true, false, {"validate", "write"}},
        {"the monitor does not start: saved and rebuilt, the hand-off kept", std::nullopt, true, false, false,
         Calls(everything.begin(), everything.end() - 2)},
    };
    for (const auto& c : cases) {
        RecordedSave save;
        save.validation_message = c.validation_message;
        save.written = c.written;
        save.launched = c.launched;
        EXPECT_EQ(core::run_save_sequence(save.steps()), c.result) << c.what;
        EXPECT_EQ(save.calls, c.calls) << c.what;
    }
}

TEST(SettingsModel, EveryWriteMarksTheModelAndTellsTheOneWatcher) {
    core::SettingsModel model;
    EXPECT_FALSE(model.changed());
    EXPECT_EQ(model.indicator(), core::DIRTY_INDICATOR_SAVED);

    int first = 0;
    int second = 0;
    model.set_watcher([&] { ++first; });
    // A rebuilt window's watcher replaces the old one.
    model.set_watcher([&] { ++second; });
    // A write of an equal value counts as a change too.
    model.edit([](core::EditableSettings& values) { values.countdown_seconds = values.countdown_seconds; });
    EXPECT_TRUE(model.changed());
    EXPECT_EQ(model.indicator(), core::DIRTY_INDICATOR_CHANGED);
    EXPECT_EQ(model.indicator().text, "⚠ 未保存の変更があります");
    EXPECT_EQ(model.indicator().tone, core::Tone::caution);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Clearing tells nobody; loading leaves the mark as it is.
    model.clear_changed();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(model.indicator().text, "✓ 設定は保存済みです");
    EXPECT_EQ(model.indicator().tone, core::Tone::good);
    core::EditableSettings loaded;
    loaded.countdown_seconds = "30";
    model.load(loaded);
    EXPECT_FALSE(model.changed());
    EXPECT_EQ(model.values().countdown_seconds, "30");
    model.mark_changed();
    EXPECT_TRUE(model.changed());
    EXPECT_EQ(second, 2);
}

}  // namespace
