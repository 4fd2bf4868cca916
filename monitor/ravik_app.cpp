/*
 * Assembles the resident monitor. RavikApp joins the event record, the admin override, the holiday
 * file, usage accounting, clock readings, the rule-check loop, the holiday update, the lock
 * actions, the countdown, the notices and the admin menu through callbacks, most of which read
 * current settings through loop_. The constructor then attaches the record listeners, hides the
 * root window, installs an Enter-key filter, links the countdown and the notice display to the
 * loop, and loads the settings, the override, the login grace and the password hash. It starts the
 * guard check when both a guard and an autostart are given, schedules the holiday check and starts
 * the first tick. The lambdas capture this and reach other members only when called.
 */
#include "monitor/ravik_app.h"

#include <QApplication>
#include <QWidget>

#include "core/handoff/handoff.h"
#include "core/handoff/password_store.h"
#include "core/records/event_record.h"
#include "core/settings/autostart_setting.h"

#include <cmath>
#include "platform/paths.h"

namespace monitor {

namespace {

// How the record names an override granted from the administrator menu.
std::string override_label(core::LocalDateTime now, core::LocalDateTime end, std::string_view mode) {
    // The until-midnight mode gets a fixed label, whatever the end time.
    if (mode == core::OVERRIDE_MODE_UNTIL_MIDNIGHT) {
        return "今日の24時まで";
    }
    // Rounded to whole minutes. For example, an end 45 minutes away gives "45分", while 90 minutes
    // gives "1時間", because the integer division drops the remaining 30.
    const auto minutes = std::llround(core::seconds_between(end, now) / 60.0);
    return minutes >= 60 ? std::to_string(minutes / 60) + "時間" : std::to_string(minutes) + "分";
}

MonitorServices with_console(MonitorServices services) {
    // Done before any member is built, so every member that takes services_.console gets the
    // wrapped sink.
    services.console = core::or_silent(std::move(services.console));
    return services;
}

}  // namespace

RuleCheckLoop::Duties RavikApp::duties() {
    const MonitorDuties& stand_ins = services_.duties;
    return {holiday_file_, admin_override_,
            stand_ins.post_lock_watch != nullptr ? *stand_ins.post_lock_watch : post_lock_watch_,
            stand_ins.usage != nullptr ? *stand_ins.usage : usage_, login_grace_};
}

RavikApp::RavikApp(QWidget& root, MonitorServices services)
    : root_(root),
      services_(with_console(std::move(services))),
      data_folder_(core::ProgramKind::monitor, services_.environment, services_.app_base_path),
      record_(services_.clock,
              {data_folder_.get_config_path(core::EVENTS_FILE),
               data_folder_.get_config_path(core::MONITOR_STATE_FILE)},
              services_.session_identity ? services_.session_identity() : platform::SessionIdentity{},
              services_.console),
      post_lock_watch_(login_grace_),
      admin_override_(data_folder_, services_.console),
      holiday_file_(services_.console),
      usage_(data_folder_.get_config_path(core::USAGE_FILE), services_.clock.now(), services_.console),
      readings_(services_.clock.now()),
      loop_(
          services_.clock, services_.timers, readings_, duties(),
          {data_folder_.get_config_path(core::CONFIG_FILE),
           data_folder_.get_config_path(core::RESUME_FLAG_FILE),
           data_folder_.get_config_path(core::NOTICES_FILE)},
          [this] {
              // Without a desktop-state service, each tick sees undetermined.
              return services_.desktop_state ? services_.desktop_state() : core::DesktopState::undetermined;
          },
          services_.console),
      holiday_update_(root_, services_.clock, services_.timers, services_.prompts,
                      services_.download_holidays,
                      {.calendar = [this]() -> const core::HolidayCalendar& { return loop_.holidays(); },
                       .target =
                           [this] {
                               // The download target follows the holiday path in the settings as
                               // they stand when the download starts.
                               return core::holiday_download_target(loop_.settings().holiday_file,
                                                                    data_folder_.default_csv_path());
                           },
                       .reload = [this] { loop_.reload_holidays(); },
                       .pause_checks = [this] { loop_.pause(); },
                       .resume_checks = [this] { loop_.resume(); }}),
      lock_actions_(services_.actions, services_.shell, services_.environment, services_.prompts,
                    {.locked = [this] { duties().post_lock_watch.begin(services_.clock.now()); },
                     .custom_action_starting = [this] { loop_.wait_for_restriction_to_clear(); }},
                    services_.console),
      countdown_(
          root_, services_.clock, services_.timers, readings_,
          {.countdown_length = [this] { return loop_.settings().countdown; },
           .action_type = [this] { return loop_.settings().lock_action.action_type; },
           .restriction_applies = [this](core::LocalDateTime now) { return loop_.restriction_applies(now); },
           .run_lock_action =
               [this](QWidget* window) { lock_actions_.run(loop_.settings().lock_action, window); },
           .restart_loop = [this] { loop_.start(); },
           .admin_menu_requested = [this] { admin_menu_.show_menu(); }},
          services_.console),
      notices_(services_.timers),
      admin_menu_(
          root_, services_.clock, services_.timers, services_.prompts,
          {.window = [this] { return countdown_.window(); },
           .reload_password_hash =
               [this] {
                   // The hash is re-read from the registry each time the menu asks, and stored
                   // into the loop's settings before it is returned.
                   loop_.settings().password_hash =
                       core::_load_password_hash_from_registry(services_.registry);
                   return loop_.settings().password_hash;
               },
           .set_override =
               [this](core::LocalDateTime end, std::string_view mode) {
                   // The override is set before it is recorded, and the label is derived from its
                   // end and mode.
                   admin_override_.set(end, mode);
                   record_.record(core::override_granted_event(
                       services_.clock.now(), override_label(services_.clock.now(), end, mode)));
               },
           .dismiss_countdown = [this] { countdown_.dismiss(); },
           .resume_under_override =
               [this] {
                   // Use up to now is written off before the loop restarts, so the restarted tick
                   // does not count the time spent in the menu.
                   loop_.clear_snooze();
                   duties().usage.write_off_until(services_.clock.now());
                   loop_.start();
               },
           .start_settings_program = [this] { return start_settings_program(); },
           .resume_checks =
               [this](std::optional<core::LocalDateTime> until) {
                   // With an end time, checks resume under a snooze and this is recorded. Without
                   // one, the loop simply restarts.
                   if (until) {
                       loop_.snooze(*until);
                       record_.record(core::override_granted_event(services_.clock.now(), "5分後に再確認"));
                   }
                   loop_.start();
               }}) {
    // Started before the listeners below can record anything.
    record_.start();
    loop_.set_tick_listener([this](core::LocalDateTime now) { record_.on_tick(now); });
    loop_.set_time_skip_listener([this](double seconds) {
        record_.record(core::time_skip_event(services_.clock.now(), std::llround(seconds)));
    });
    // The listener is global; the destructor clears it so that it cannot reach a destroyed
    // RavikApp.
    core_widgets::set_wrong_password_listener([this](core_widgets::AuthDialogVariant) {
        record_.record(
            core::wrong_password_event(services_.clock.now(), std::string(core::PASSWORD_AT_ADMIN_MENU)));
    });
    root_.setWindowTitle(QString::fromUtf8(APP_NAME));
    root_.hide();

    // Enter on a focused button of any monitor window presses it.
    enter_filter_ = new core_widgets::EnterPressesFocusedButton(&root_);
    // The filter is installed for the whole application, so it covers every monitor window, not
    // only root_.
    qApp->installEventFilter(enter_filter_);

    loop_.set_countdown(countdown_);
    loop_.set_notice_display(
        {.show =
             [this](const core::DueNotice& due) {
                 notices_.show(core_widgets::notice_lines(due, loop_.settings().lock_action.action_type));
             },
         .close = [this] { notices_.close(); }});
    // Seeds the holiday path with the data folder's default before the first reload reads the
    // settings and the holidays.
    loop_.settings().holiday_file = platform::path_to_utf8(data_folder_.default_csv_path());
    loop_.reload();
    const core::LocalDateTime now = services_.clock.now();
    admin_override_.load(now);
    // Runs after the reload, so both the grace and restriction_applies see the loaded settings and
    // holidays.
    login_grace_.initialize_at_startup(now, loop_.settings(), loop_.restriction_applies(now));
    loop_.settings().password_hash = core::_load_password_hash_from_registry(services_.registry);

    // Both are needed: the guard check asks the autostart whether the monitor program is
    // registered.
    if (services_.guard != nullptr && services_.autostart != nullptr) {
        const std::filesystem::path program = core::monitor_program_in(services_.app_base_path);
        guard_check_.emplace(
            services_.timers, *services_.guard, program,
            GuardCheck::Hooks{
                .autostart_on = [this,
                                 program] { return core::autostart_is_on(*services_.autostart, program); },
                .restored = [this] { record_.record(core::guard_restored_event(services_.clock.now())); }},
            services_.console);
        guard_check_->start();
    }

    // The holiday check runs 300 ms later, while the first tick runs at once in loop_.start.
    holiday_update_.schedule_startup_check();
    loop_.start();
}

RavikApp::~RavikApp() {
    // The listener is cleared first, and the loop is stopped so that no tick fires into members
    // that are being destroyed.
    core_widgets::set_wrong_password_listener(nullptr);
    loop_.stop();
    delete enter_filter_.data();
}

// The unlock token is created only through the callback passed to start_settings_program. On
// failure the user is shown a message with the severity and title it returns, and the result tells
// the admin menu whether the program started.
bool RavikApp::start_settings_program() {
    const core::ProgramStart start = core::start_settings_program(
        services_.app_base_path, services_.launcher,
        [this] {
            return core::create_unlock_auth_token(data_folder_.get_config_path(core::UNLOCK_AUTH_TOKEN_FILE),
                                                  services_.clock.epoch_seconds());
        },
        services_.console);
    if (!start.started()) {
        core_widgets::show_message(services_.prompts, start.severity, &root_,
                                   QString::fromStdString(start.title),
                                   QString::fromStdString(start.message));
    }
    return start.started();
}

}  // namespace monitor
