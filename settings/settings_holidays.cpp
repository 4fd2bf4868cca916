#include "settings/settings_holidays.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "core/actions/action_runner.h"
#include "core/schedule/holiday_file.h"
#include "core/schedule/holiday_messages.h"
#include "platform/paths.h"
#include "settings/window/window_content.h"
#include "widgets/look.h"

namespace settings {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

constexpr std::chrono::milliseconds CHECK_AFTER_LOAD{100};

void set_label(QLabel* label, const std::string& value, std::optional<core::Tone> tone = std::nullopt) {
    if (label == nullptr) {
        return;
    }
    label->setText(text(value));
    if (tone) {
        label->setStyleSheet(core_widgets::tone_style(*tone));
    }
}

}  // namespace

SettingsHolidays::SettingsHolidays(QWidget& window, core::SettingsModel& model, Services services)
    : window_(window), model_(model), services_(std::move(services)) {}

SettingsHolidays::~SettingsHolidays() {
    if (check_timer_) {
        services_.timers.cancel(*check_timer_);
    }
}

void SettingsHolidays::show(core::Severity severity, std::string_view title, const std::string& message) {
    core_widgets::show_message(services_.prompts, severity, &window_, text(title), text(message));
}

bool SettingsHolidays::load_holiday_file(bool silent) {
    calendar_ = core::HolidayCalendar();
    const std::string& setting = model_.values().holiday_file;
    const core::SettingsHolidayRead read =
        core::read_settings_holiday_file(platform::path_from_utf8(setting));
    using Status = core::SettingsHolidayRead::Status;
    if (read.status == Status::missing) {
        if (!silent) {
            show(core::Severity::warning, core::HOLIDAY_NOT_FOUND_TITLE,
                 core::holiday_not_found_text(setting));
        }
        return false;
    }
    if (read.status == Status::failed) {
        if (!silent) {
            show(core::Severity::error, core::HOLIDAY_READ_ERROR_TITLE,
                 core::holiday_read_error_text(read.error));
        }
        return false;
    }
    calendar_ = core::HolidayCalendar(read.parse.dates);
    if (!silent) {
        show(core::Severity::info, core::HOLIDAY_LOADED_TITLE, core::holiday_loaded_text(read.parse));
        if (check_timer_) {
            services_.timers.cancel(*check_timer_);
        }
        check_timer_ = services_.timers.start_once(CHECK_AFTER_LOAD, [this] {
            check_timer_.reset();
            check_update_needed();
        });
    }
    return true;
}

void SettingsHolidays::check_update_needed() {
    if (warning_shown_ || calendar_.empty() ||
        core::has_holiday_within_days(calendar_, today(), core::HOLIDAY_UPDATE_LOOKAHEAD_DAYS)) {
        return;
    }
    warning_shown_ = true;
    if (services_.prompts.ask_yes_no(&window_, text(core::HOLIDAY_UPDATE_QUESTION_TITLE),
                                     text(core::holiday_update_question()))) {
        update_from_cabinet_office(false);
    }
}

void SettingsHolidays::update_from_cabinet_office(bool ask_confirmation) {
    if (ask_confirmation && !services_.prompts.ask_yes_no(&window_, text(core::HOLIDAY_CONFIRM_TITLE),
                                                          text(core::HOLIDAY_CONFIRM_TEXT))) {
        return;
    }
    const std::filesystem::path target =
        core::holiday_download_target(model_.values().holiday_file, services_.default_file);
    if (auto folder = core::prepare_holiday_download_folder(target); !folder) {
        show(core::Severity::error, core::SETTINGS_UPDATE_ERROR_TITLE,
             core::holiday_save_failed_text(folder.error().message));
        return;
    }
    const core::HolidayDownload download =
        services_.download ? services_.download(&window_) : core::HolidayDownload{};
    if (!download.text) {
        show(core::Severity::error, core::SETTINGS_UPDATE_ERROR_TITLE,
             core::settings_download_failed_text(download.errors));
        return;
    }
    if (auto written = core::write_holiday_file(target, *download.text); !written) {
        show(core::Severity::error, core::SETTINGS_UPDATE_ERROR_TITLE,
             core::holiday_save_failed_text(written.error().message));
        return;
    }
    const auto parse = core::parse_holiday_csv_text(*download.text);
    const core::HolidayParse dates = parse ? parse.value() : core::HolidayParse{};
    calendar_ = core::HolidayCalendar(dates.dates);
    const std::string target_text = platform::path_to_utf8(target);
    if (model_.values().holiday_file != target_text) {
        model_.edit([&](core::EditableSettings& values) { values.holiday_file = target_text; });
    }
    refresh_labels();
    show(core::Severity::info, core::SETTINGS_UPDATE_DONE_TITLE,
         core::settings_download_done_text(target_text, dates, download.address));
}

void SettingsHolidays::select_holiday_file() {
    const std::optional<QString> chosen = services_.prompts.choose_file(
        &window_, QStringLiteral("祝日CSVファイルの選択"), QString(), QStringLiteral("CSVファイル (*.csv)"));
    if (!chosen) {
        return;
    }
    const std::string path = QDir::toNativeSeparators(*chosen).toStdString();
    model_.edit([&](core::EditableSettings& values) { values.holiday_file = path; });
    if (content_ && content_->holiday_views().file_entry) {
        content_->holiday_views().file_entry->setText(text(path));
    }
    load_holiday_file(false);
}

void SettingsHolidays::open_holiday_folder() {
    const std::filesystem::path file =
        core::holiday_download_target(model_.values().holiday_file, services_.default_file);
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = services_.base_folder;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string problem = error ? error.message() : std::string();
    if (problem.empty()) {
        const std::intptr_t result =
            services_.shell.open(platform::path_to_utf8(folder), std::nullopt, std::nullopt);
        if (result <= 32) {
            problem = core::shell_execute_error_message(result);
        }
    }
    if (!problem.empty()) {
        show(core::Severity::error, "エラー", "フォルダを開けませんでした: " + problem);
    }
}

void SettingsHolidays::attach_labels(WindowContent* content) {
    content_ = content;
    refresh_labels();
}

void SettingsHolidays::refresh_labels() {
    if (!content_) {
        return;
    }
    const core::StatusText status = core::holiday_status(model_.values().holiday_file, calendar_, today());
    const core::StatusText today_type = core::today_holiday(calendar_, today());
    const HolidayViews& views = content_->holiday_views();
    set_label(views.basic_status, status.text, status.tone);
    set_label(views.basic_today, today_type.text, today_type.tone);
    set_label(views.count, core::holiday_count_text(calendar_));
    set_label(views.years, core::holiday_year_text(calendar_));
    set_label(views.status, status.text, status.tone);
    set_label(views.today, today_type.text, today_type.tone);
    if (views.file_entry) {
        views.file_entry->setText(text(model_.values().holiday_file));
    }
}

std::string SettingsHolidays::today_text() const {
    return core::today_holiday(calendar_, today()).text;
}

}  // namespace settings
