#include "monitor/ravik_app.h"

#include <QApplication>
#include <QWidget>

#include "core/handoff/handoff.h"
#include "core/handoff/password_store.h"
#include "platform/paths.h"

namespace monitor {

namespace {

template <class Duty>
Duty& or_default(Duty* given, Duty& fallback) {
    return given != nullptr ? *given : fallback;
}

MonitorServices with_console(MonitorServices services) {
    services.console = core::or_silent(std::move(services.console));
    return services;
}

}  // namespace

RuleCheckLoop::Duties RavikApp::duties() {
    const MonitorDuties& given = services_.duties;
    return {or_default(given.holidays, static_cast<core::HolidaySource&>(holiday_file_)),
            or_default(given.admin_override, static_cast<core::AdminOverride&>(admin_override_)),
            or_default(given.post_lock_watch, static_cast<core::PostLockWatch&>(post_lock_watch_)),
            or_default(given.usage, static_cast<core::UsageAccounting&>(usage_)),
            or_default(given.login_grace, static_cast<core::LoginGrace&>(login_grace_))};
}

core::DesktopState RavikApp::desktop_state() const {
    return services_.desktop_state ? services_.desktop_state() : core::DesktopState::undetermined;
}

RavikApp::RavikApp(QWidget& root, MonitorServices services)
    : root_(root),
      services_(with_console(std::move(services))),
      data_folder_(core::ProgramKind::monitor, services_.environment, services_.app_base_path),
      login_grace_({.settings = [this]() -> const core::MonitorSettings& { return loop_.settings(); },
                    .restriction_applies =
                        [this](core::LocalDateTime now) { return loop_.restriction_applies(now); }}),
      post_lock_watch_(
          services_.clock, [this] { return desktop_state(); }, login_grace_),
      admin_override_(data_folder_, services_.console,
                      [this](core::LocalDateTime end) { duties().usage.write_off_until(end); }),
      holiday_file_([this] { return loop_.settings().holiday_file; }, services_.console),
      usage_(data_folder_.get_config_path(core::USAGE_FILE), services_.clock.now(),
             {.settings = [this]() -> const core::MonitorSettings& { return loop_.settings(); },
              .holidays = [this]() -> const core::HolidayCalendar& { return loop_.holidays(); },
              .rule_window_open = [this](core::LocalDateTime now) { return loop_.rule_window_open(now); },
              .countdown_active = [this] { return countdown_.active(); },
              .desktop_in_use = [this] { return desktop_state() == core::DesktopState::unlocked; }},
             services_.console),
      readings_(services_.clock.now()),
      loop_(services_.clock, services_.timers, readings_, duties(),
            {data_folder_.get_config_path(core::CONFIG_FILE),
             data_folder_.get_config_path(core::RESUME_FLAG_FILE)},
            services_.console),
      holiday_update_(root_, services_.clock, services_.timers, services_.prompts,
                      services_.download_holidays,
                      {.calendar = [this]() -> const core::HolidayCalendar& { return loop_.holidays(); },
                       .target =
                           [this] {
                               return core::holiday_download_target(loop_.settings().holiday_file,
                                                                    data_folder_.default_csv_path());
                           },
                       .reload = [this] { loop_.reload_holidays(); },
                       .pause_checks = [this] { loop_.pause(); },
                       .resume_checks = [this] { loop_.resume(); }}),
      lock_actions_(services_.actions, services_.shell, services_.environment, services_.prompts,
                    {.locked = [this] { duties().post_lock_watch.begin(); },
                     .custom_action_starting = [this] { loop_.wait_for_restriction_to_clear(); }},
                    services_.console),
      countdown_(
          root_, services_.clock, services_.timers, readings_,
          {.countdown_seconds =
               [this] {
                   return core::countdown_seconds_in_use(core::Json(loop_.settings().countdown_seconds));
               },
           .action_type = [this] { return loop_.settings().lock_action.action_type; },
           .restriction_applies = [this](core::LocalDateTime now) { return loop_.restriction_applies(now); },
           .run_lock_action =
               [this](QWidget* window) { lock_actions_.run(loop_.settings().lock_action, window); },
           .restart_loop = [this] { loop_.start(); },
           .admin_menu_requested = [this] { admin_menu_.show_menu(); }},
          services_.console),
      admin_menu_(root_, services_.clock, services_.timers, services_.prompts,
                  {.window = [this] { return countdown_.window(); },
                   .reload_password_hash =
                       [this] {
                           loop_.settings().password_hash =
                               core::_load_password_hash_from_registry(services_.registry);
                           return loop_.settings().password_hash;
                       },
                   .set_override = [this](core::LocalDateTime end,
                                          std::string_view mode) { duties().admin_override.set(end, mode); },
                   .dismiss_countdown = [this] { countdown_.dismiss(); },
                   .resume_under_override =
                       [this] {
                           loop_.clear_snooze();
                           duties().usage.write_off_until(services_.clock.now());
                           loop_.start();
                       },
                   .start_settings_program = [this] { return start_settings_program(); },
                   .resume_checks =
                       [this](std::optional<core::LocalDateTime> until) {
                           if (until) {
                               loop_.snooze(*until);
                           }
                           loop_.start();
                       }}) {
    root_.setWindowTitle(QString::fromUtf8(APP_NAME));
    root_.hide();

    // Enter on a focused button of any monitor window presses it.
    enter_filter_ = new core_widgets::EnterPressesFocusedButton(&root_);
    qApp->installEventFilter(enter_filter_);

    loop_.set_countdown(countdown_);
    loop_.settings().holiday_file = platform::path_to_utf8(data_folder_.default_csv_path());
    loop_.reload();
    if (services_.duties.admin_override == nullptr) {
        admin_override_.load(services_.clock.now());
    }
    if (services_.duties.login_grace == nullptr) {
        login_grace_.initialize_at_startup(services_.clock.now());
    }
    loop_.settings().password_hash = core::_load_password_hash_from_registry(services_.registry);

    holiday_update_.schedule_startup_check();
    loop_.start();
}

RavikApp::~RavikApp() {
    loop_.stop();
    delete enter_filter_.data();
}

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
