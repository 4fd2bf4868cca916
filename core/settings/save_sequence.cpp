#include "core/settings/save_sequence.h"

namespace core {

bool run_save_sequence(const SaveSteps& steps) {
    if (const auto message = steps.validate()) {
        steps.show_validation_error(*message);
        return false;
    }
    if (!steps.write_settings()) {
        return false;
    }
    steps.request_monitor_resume();
    steps.clear_changed();
    steps.apply_autostart();
    steps.reload_holidays();
    steps.leave_emergency_mode();
    steps.rebuild_window(steps.selected_tab());
    if (!steps.launch_monitor()) {
        return false;
    }
    steps.schedule_status_refresh();
    steps.forget_monitor_handoff();
    return true;
}

}  // namespace core
