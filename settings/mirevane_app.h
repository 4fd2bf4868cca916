#pragma once

#include <filesystem>
#include <optional>

#include "core/settings/data_folder.h"
#include "core/settings/rule_list.h"
#include "core/settings/settings_model.h"
#include "core/time/timers.h"
#include "settings/countdown/test_countdown.h"
#include "settings/dialogs/lock_action_flow.h"
#include "settings/dialogs/password_change.h"
#include "settings/monitor_handoff.h"
#include "settings/notices/settings_notices.h"
#include "settings/records/settings_records.h"
#include "settings/settings_holidays.h"
#include "settings/settings_services.h"
#include "settings/tabs/notices_tab.h"
#include "settings/tabs/rules_tab.h"
#include "settings/window/status_sidebar.h"
#include "widgets/lock_action_runner.h"

namespace settings {

class MainWindow;
class WindowContent;

// The name that keeps a second settings program out, machine-wide.
inline constexpr char MUTEX_NAME[] = "Global\\MirevaneAppMutex";

// The settings program: loads the saved state at construction, lets the administrator in (password or a
// fresh hand-off from the monitor), builds the window, saves, and starts the monitor when it must.
class MirevaneApp {
  public:
    MirevaneApp(MainWindow& window, SettingsServices services);
    ~MirevaneApp();
    MirevaneApp(const MirevaneApp&) = delete;
    MirevaneApp& operator=(const MirevaneApp&) = delete;

    // The password gate, the window build and the start-up timers.
    void start_app_sequence();
    // The main window's close button.
    void on_closing();
    // The save button and the Yes of the close question: true when everything up to the start of the
    // monitor succeeded.
    bool save_settings_and_clear_flag();

    // Marks the model changed (widget commands call this) and shows it.
    void set_changed();

    const core::SettingsModel& model() const { return model_; }
    core::SettingsModel& model() { return model_; }
    bool emergency_mode() const { return emergency_mode_; }
    bool launched_from_ravik_unlock() const { return handoff_.active(); }
    TestCountdown& test_countdown() { return test_countdown_; }
    const std::string& current_hint() const { return current_hint_; }
    SettingsHolidays& holidays() { return holidays_; }
    SettingsRecords& records() { return records_; }

  private:
    void load_saved_state();
    std::filesystem::path monitor_program() const;
    void create_main_gui(int tab);
    RulesTabHooks rules_tab_hooks();
    NoticesTabHooks notices_tab_hooks();
    void end();
    bool launch_monitor();
    bool write_settings();
    void apply_autostart();
    SidebarValues sidebar_values() const;
    void draw_hint();
    void schedule_status_refresh_after_save();
    void refresh_status_summary();

    MainWindow& window_;
    SettingsServices services_;
    core::DataFolder data_folder_;
    std::filesystem::path config_path_;
    core::SettingsModel model_;
    std::string password_hash_;
    bool emergency_mode_ = false;
    bool trusted_ravik_unlock_ = false;
    bool gui_built_ = false;
    MonitorHandoff handoff_;
    WindowContent* content_ = nullptr;
    SettingsHolidays holidays_;
    SettingsNotices notices_;
    SettingsRecords records_;
    std::optional<core::TimerId> holiday_check_timer_;
    std::string current_hint_;
    std::vector<core::TimerId> refresh_timers_;
    // The rules tab's selection, kept here so that it survives the window's rebuild after a save.
    core::RuleSelection selected_rule_index_;
    LockActionFlow lock_action_flow_;
    PasswordChange password_change_;
    core_widgets::LockActionRunner lock_actions_;
    TestCountdown test_countdown_;
    std::optional<core::TimerId> first_launch_timer_;
};

}  // namespace settings
