// The settings program's window side: building the window content with what its buttons do, the status
// sidebars' values and their refresh after a save.

#include <QVBoxLayout>
#include <random>

#include "core/handoff/handoff.h"
#include "core/monitor/usage_status.h"
#include "core/schedule/day_key_for_date.h"
#include "core/schedule/next_limit.h"
#include "core/settings/status_summary.h"
#include "core/time/day_keys.h"
#include "settings/mirevane_app.h"
#include "settings/window/main_window.h"
#include "settings/window/window_content.h"

namespace settings {
namespace {

// The allowance text of today's day key, as the entries stand.
std::string today_minutes_text(const core::EditableSettings& values, const core::HolidayCalendar& calendar,
                               core::LocalDateTime now) {
    return values.minutes_by_day[core::day_key_index_for_date(core::date_of(now), calendar)];
}

}  // namespace

void MirevaneApp::draw_hint() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, core::HINT_MESSAGES.size() - 1);
    current_hint_ = std::string(core::HINT_MESSAGES[pick(generator)]);
}

SidebarValues MirevaneApp::sidebar_values() const {
    const core::EditableSettings& values = model_.values();
    const bool monitor_running = !services_.monitor_running || services_.monitor_running();
    return {.status = core::sidebar_status(emergency_mode_, test_countdown_.active(), monitor_running,
                                           model_.changed(), values),
            .enabled_rules = core::count_enabled_rules(values),
            .next_limit = core::next_limit_text(values.rules, holidays_.calendar(), services_.clock.now()),
            .usage = core::available_time_status_text(
                core::read_usage_seconds(data_folder_.get_config_path(core::USAGE_FILE),
                                         core::format_date(core::date_of(services_.clock.now()))),
                values.available_time_enabled,
                today_minutes_text(values, holidays_.calendar(), services_.clock.now())),
            .day_type = holidays_.today_text(),
            .hint = current_hint_,
            .monitor_running = monitor_running};
}

void MirevaneApp::refresh_status_summary() {
    if (content_ != nullptr) {
        content_->refresh_sidebars();
    }
    holidays_.refresh_labels();
}

// Now, after 500 ms, and one monitor tick (5000 ms) plus 500 ms later, when the monitor has written its use.
void MirevaneApp::schedule_status_refresh_after_save() {
    refresh_status_summary();
    for (const auto delay : {std::chrono::milliseconds(500), std::chrono::milliseconds(5500)}) {
        refresh_timers_.push_back(services_.timers.start_once(delay, [this] { refresh_status_summary(); }));
    }
}

void MirevaneApp::create_main_gui(int tab) {
    if (content_ != nullptr) {
        // The old content may be what called for the rebuild (its save button): it goes once that is done.
        content_->hide();
        content_->deleteLater();
    }
    if (window_.layout() == nullptr) {
        auto* layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    content_ = new WindowContent(
        &window_, model_,
        {.save = [this] { save_settings_and_clear_flag(); },
         .sidebar_values = [this] { return sidebar_values(); },
         .basic_tab = {.change_password = [this] { password_change_.change(); },
                       .lock_action_selected = [this] { lock_action_flow_.choice_clicked(); },
                       .set_up_custom_action = [this] { lock_action_flow_.set_up_custom_action(); },
                       .start_test_countdown = [this] { test_countdown_.start(); },
                       .update_holiday_file = [this] { holidays_.update_from_cabinet_office(true); }},
         .rules_tab = rules_tab_hooks(),
         .holiday_tab = {.select_file = [this] { holidays_.select_holiday_file(); },
                         .open_folder = [this] { holidays_.open_holiday_folder(); },
                         .update_holiday_file = [this] { holidays_.update_from_cabinet_office(true); }},
         .notices_tab = notices_tab_hooks(),
         .survey_url = services_.survey_url,
         .open_survey =
             [this] {
                 // Whether a browser could be started is not reported.
                 if (!services_.survey_url.isEmpty()) {
                     services_.shell.open(services_.survey_url.toStdString(), std::nullopt, std::nullopt);
                 }
             }},
        tab);
    window_.layout()->addWidget(content_);
    lock_action_flow_.remember_current_choice();
    holidays_.attach_labels(content_);
    window_.restore_size();
    gui_built_ = true;
    model_.set_watcher([this] {
        if (content_ != nullptr) {
            content_->refresh_dirty_indicators();
        }
    });
    window_.show();
}

RulesTabHooks MirevaneApp::rules_tab_hooks() {
    return {.selected_rule_index = [this] { return selected_rule_index_; },
            .set_selected_rule_index = [this](core::RuleSelection index) { selected_rule_index_ = index; },
            .show_warning =
                [this](const QString& title, const QString& text) {
                    services_.prompts.show_warning(&window_, title, text);
                }};
}

NoticesTabHooks MirevaneApp::notices_tab_hooks() {
    return {.entries = [this] { return notices_.entries(); },
            .edit = [this](NoticeEntries entries) { notices_.edit(std::move(entries)); },
            .try_out = [this] { notices_.try_out(); },
            .usage_days = [this] { return records_.usage_days(); },
            .events = {.events = [this] { return records_.events(); },
                       .clear = [this] { return records_.clear_events(); }}};
}

}  // namespace settings
