#include "core/settings/save_sequence.h"

namespace core {
namespace {

template <class Step, class... Arguments>
void run(const Step& step, Arguments&&... arguments) {
    if (step) {
        step(std::forward<Arguments>(arguments)...);
    }
}

}  // namespace

bool run_save_sequence(const SaveSteps& steps) {
    if (steps.validate) {
        if (const auto message = steps.validate()) {
            run(steps.show_validation_error, *message);
            return false;
        }
    }
    if (steps.write_settings && !steps.write_settings()) {
        return false;
    }
    run(steps.request_monitor_resume);
    run(steps.clear_changed);
    run(steps.apply_autostart);
    run(steps.reload_holidays);
    run(steps.leave_emergency_mode);
    const int tab = steps.selected_tab ? steps.selected_tab() : 0;
    run(steps.rebuild_window, tab);
    if (steps.launch_monitor && !steps.launch_monitor()) {
        return false;
    }
    run(steps.schedule_status_refresh);
    run(steps.forget_monitor_handoff);
    return true;
}

}  // namespace core
