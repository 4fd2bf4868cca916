#pragma once

#include <functional>
#include <optional>
#include <string>

namespace core {

// The steps of saving in the settings program, every one supplied by it; `run_save_sequence` runs them in
// their fixed order.
struct SaveSteps {
    std::function<std::optional<std::string>()> validate;           // the message of the first failed check
    std::function<void(const std::string&)> show_validation_error;  // its error box, titled "エラー"
    std::function<bool()> write_settings;          // writes the document; shows its own failure
    std::function<void()> request_monitor_resume;  // the resume flag; its failure is ignored
    std::function<void()> clear_changed;           // the unsaved-changes mark
    std::function<void()> apply_autostart;         // reports its own errors and goes on
    std::function<void()> reload_holidays;         // silently
    std::function<void()> leave_emergency_mode;
    std::function<int()> selected_tab;        // 0 when there is no notebook
    std::function<void(int)> rebuild_window;  // with that tab selected
    std::function<bool()> launch_monitor;     // false: not started (it has said why)
    std::function<void()> schedule_status_refresh;
    std::function<void()> forget_monitor_handoff;  // the unlock hand-off and its restore timer
};

// Validates; writes; asks the monitor to resume; clears the mark; applies autostart; reloads holidays;
// leaves emergency mode; rebuilds the window on the same tab; starts the monitor; schedules the status
// refresh; forgets the hand-off. True when all of it was done. A failed check or write stops it with
// nothing further done; a monitor that was not started stops it after the rebuild, so that the hand-off
// stays and the monitor is tried again later.
bool run_save_sequence(const SaveSteps& steps);

}  // namespace core
