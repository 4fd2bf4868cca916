#include "settings/mirevane_app.h"

#include "widgets/auth_dialog.h"

#include <QApplication>

#include "core/handoff/handoff.h"
#include "core/handoff/password_store.h"
#include "core/settings/autostart_setting.h"
#include "core/settings/editable_settings.h"
#include "core/settings/save_sequence.h"
#include "core/settings/settings_validation.h"
#include "platform/paths.h"
#include "settings/dialogs/custom_action_dialog.h"
#include "settings/window/main_window.h"
#include "settings/window/window_content.h"
#include "widgets/look.h"

namespace settings {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

MirevaneApp::MirevaneApp(MainWindow& window, SettingsServices services)
    : window_(window),
      services_(std::move(services)),
      data_folder_(core::ProgramKind::settings_program, services_.environment, services_.app_base_path),
      handoff_(services_.timers, core::has_cli_flag(services_.arguments, core::FROM_RAVIK_UNLOCK_OPTION),
               [this] { return launch_monitor(); }),
      holidays_(window_, model_,
                {.clock = services_.clock,
                 .timers = services_.timers,
                 .prompts = services_.prompts,
                 .shell = services_.shell,
                 .download = services_.download_holidays,
                 .default_file = data_folder_.default_csv_path(),
                 .base_folder = services_.app_base_path}),
      notices_(model_, services_.clock, services_.timers, data_folder_.get_config_path(core::NOTICES_FILE)),
      records_({.window = window_,
                .clock = services_.clock,
                .prompts = services_.prompts,
                .model = model_,
                .holidays = holidays_,
                .data_folder = data_folder_}),
      lock_action_flow_(model_,
                        [this] { return show_custom_action_dialog(&window_, model_, services_.prompts); }),
      password_change_(window_, services_.prompts, services_.registry, password_hash_,
                       data_folder_.get_config_path(core::FIRST_LAUNCH_FLAG_FILE), [this] { set_changed(); }),
      lock_actions_(services_.actions, services_.shell, services_.environment, services_.prompts,
                    {.locked = {}, .custom_action_starting = {}, .report_missing_lock = true},
                    services_.console),
      test_countdown_(window_, services_.clock, services_.timers, services_.prompts,
                      {.countdown_length =
                           [this] {
                               return std::chrono::seconds(core::countdown_seconds_in_use(
                                   core::Json(model_.values().countdown_seconds)));
                           },
                       .action_type = [this] { return model_.values().lock_action.action_type; },
                       .run_lock_action =
                           [this](QWidget* over) { lock_actions_.run(model_.values().lock_action, over); }},
                      services_.console) {
    services_.console = core::or_silent(std::move(services_.console));
    if (services_.control_key_down) {
        emergency_mode_ = true;
        services_.console("Emergency Mode: Ctrl key detected on startup.");
        services_.prompts.show_warning(&window_, QStringLiteral("緊急回避モード"),
                                       QStringLiteral("Ctrlキーを押しながら起動したため、緊急回避モードで開始"
                                                      "します。ルールチェックは停止されます。"));
    }
    trusted_ravik_unlock_ = core::accept_unlock_from_command_line(
        services_.arguments, data_folder_.get_config_path(core::UNLOCK_AUTH_TOKEN_FILE),
        services_.clock.epoch_seconds());
    config_path_ = data_folder_.get_config_path(core::CONFIG_FILE);
    password_change_.set_console(services_.console);
    records_.set_console(services_.console);
    // Every wrong password entered in this program goes into the record (the gate, the password change).
    core_widgets::set_wrong_password_listener(
        [this](core_widgets::AuthDialogVariant) { records_.record_wrong_password(); });
    draw_hint();

    // Enter on a focused button of any window of the program presses it.
    qApp->installEventFilter(new core_widgets::EnterPressesFocusedButton(&window_));

    load_saved_state();
    window_.set_close_handler([this] { on_closing(); });
}

MirevaneApp::~MirevaneApp() {
    core_widgets::set_wrong_password_listener(nullptr);
    for (const auto& timer : {holiday_check_timer_, first_launch_timer_}) {
        if (timer) {
            services_.timers.cancel(*timer);
        }
    }
    for (const core::TimerId timer : refresh_timers_) {
        services_.timers.cancel(timer);
    }
}

void MirevaneApp::load_saved_state() {
    core::EditableSettings values;
    values.holiday_file = platform::path_to_utf8(data_folder_.default_csv_path());
    const core::SettingsReadResult read = core::read_editable_settings(config_path_, values);
    if (read.failed()) {
        services_.prompts.show_error(&window_, QStringLiteral("エラー"),
                                     text("設定ファイルの読み込みに失敗しました: " + read.error));
    }
    // Said once, at start; every registry call then fails on its own (the password reads as none).
    if (const auto usable = services_.registry.usable(); !usable && services_.console) {
        services_.console("Warning: the registry cannot be used: " + usable.error().text);
    }
    password_hash_ = core::_load_password_hash_from_registry(services_.registry);
    // The check box shows whether the system really starts this installation's monitor.
    values.auto_start = core::autostart_is_on(services_.autostart, monitor_program());
    model_.load(std::move(values));
    holidays_.load_holiday_file(true);
    notices_.load();
}

std::filesystem::path MirevaneApp::monitor_program() const {
    return core::monitor_program_in(services_.app_base_path);
}

void MirevaneApp::start_app_sequence() {
    if (!password_hash_.empty() && !trusted_ravik_unlock_) {
        const bool allowed = services_.prompts.ask_password(
            &window_, QStringLiteral("Mirevaneを起動するにはパスワードを入力してください。"),
            core_widgets::AuthDialogVariant::settings_program, [this] { return password_hash_; },
            [this](const std::string& renewed) {
                core::store_renewed_password_value(services_.registry, password_hash_, renewed,
                                                   services_.console);
            });
        if (!allowed) {
            services_.prompts.show_error(
                &window_, QStringLiteral("認証失敗"),
                QStringLiteral("パスワードが正しくありません。アプリケーションを終了します。"));
            handoff_.restart_monitor();
            end();
            return;
        }
    }
    create_main_gui(0);
    model_.clear_changed();
    // The sidebars just built keep their hint; the next build shows a new one.
    draw_hint();
    if (password_change_.first_launch_flag_exists()) {
        first_launch_timer_ = services_.timers.start_once(std::chrono::milliseconds(300), [this] {
            first_launch_timer_.reset();
            password_change_.offer_at_first_launch();
        });
    }
    holiday_check_timer_ = services_.timers.start_once(std::chrono::milliseconds(800), [this] {
        holiday_check_timer_.reset();
        holidays_.check_update_needed();
    });
    handoff_.start_grace_period();
}

void MirevaneApp::set_changed() {
    model_.mark_changed();
}

void MirevaneApp::on_closing() {
    if (test_countdown_.active()) {
        return;
    }
    handoff_.stop_grace_period();
    if (!gui_built_) {
        end();
        return;
    }
    if (!model_.changed()) {
        handoff_.restart_monitor();
        end();
        return;
    }
    const auto answer = services_.prompts.ask_yes_no_cancel(
        &window_, QStringLiteral("設定の保存"),
        QStringLiteral("設定が変更されています。\n\n「はい」: 設定を**保存して**終了\n「いいえ」: "
                       "設定を**保存せずに**終了\n「キャンセル」: 終了を中断"));
    switch (answer) {
        case core_widgets::Prompts::Answer::yes:
            if (save_settings_and_clear_flag()) {
                end();
            }
            return;
        case core_widgets::Prompts::Answer::no:
            handoff_.restart_monitor();
            end();
            return;
        default:
            return;
    }
}

bool MirevaneApp::save_settings_and_clear_flag() {
    return core::run_save_sequence(
        {.validate =
             [this] {
                 auto failure = core::first_validation_failure(model_.values());
                 return failure ? failure : notices_.validation_failure();
             },
         .show_validation_error =
             [this](const std::string& message) {
                 services_.prompts.show_error(&window_, QStringLiteral("エラー"), text(message));
             },
         .write_settings = [this] { return write_settings(); },
         .request_monitor_resume =
             [this] {
                 core::request_resume(data_folder_.get_config_path(core::RESUME_FLAG_FILE),
                                      services_.clock.epoch_seconds(), services_.console);
             },
         .clear_changed = [this] { model_.clear_changed(); },
         .apply_autostart = [this] { apply_autostart(); },
         .reload_holidays = [this] { holidays_.load_holiday_file(true); },
         .leave_emergency_mode = [this] { emergency_mode_ = false; },
         .selected_tab = [this] { return content_ != nullptr ? content_->selected_tab() : 0; },
         .rebuild_window = [this](int tab) { create_main_gui(tab); },
         .launch_monitor = [this] { return launch_monitor(); },
         .schedule_status_refresh = [this] { schedule_status_refresh_after_save(); },
         .forget_monitor_handoff = [this] { handoff_.forget(); }});
}

bool MirevaneApp::write_settings() {
    auto document = core::convert_settings_to_data(model_.values());
    core::Result<> written = document ? core::save_settings_document(config_path_, document.value())
                                      : core::Result<>(document.error());
    // The notices keep their own file, written with the document.
    if (written) {
        written = notices_.write();
    }
    if (!written) {
        services_.prompts.show_error(&window_, QStringLiteral("エラー"),
                                     text("設定の保存に失敗しました: " + written.error().message));
        return false;
    }
    records_.record_settings_saved();
    return true;
}

void MirevaneApp::apply_autostart() {
    const bool on = model_.values().auto_start;
    if (const auto problem = core::apply_autostart(services_.autostart, on, monitor_program())) {
        services_.prompts.show_error(&window_, text(problem->title), text(problem->text));
        return;
    }
    // The guard goes with the autostart entry. It only shortens a gap the record shows anyway, so a system
    // without a scheduler for it is a console line, not an error box.
    if (services_.guard != nullptr) {
        const auto changed = on ? services_.guard->install(monitor_program()) : services_.guard->remove();
        if (!changed) {
            services_.console("Failed to " + std::string(on ? "set up" : "remove") +
                              " the monitor guard: " + changed.error().text);
        }
    }
}

bool MirevaneApp::launch_monitor() {
    const core::ProgramStart start =
        core::launch_ravik_monitor(services_.app_base_path, services_.launcher, services_.console);
    if (!start.started()) {
        core_widgets::show_message(services_.prompts, start.severity, &window_, text(start.title),
                                   text(start.message));
    }
    return start.started();
}

void MirevaneApp::end() {
    notices_.close_try_out();
    window_.destroy_window();
    if (services_.end_program) {
        services_.end_program();
    }
}

}  // namespace settings
