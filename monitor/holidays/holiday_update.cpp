#include "monitor/holidays/holiday_update.h"

#include "core/schedule/holiday_messages.h"
#include "platform/paths.h"

namespace monitor {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

constexpr std::chrono::milliseconds STARTUP_CHECK_DELAY{300};

}  // namespace

MonitorHolidayUpdate::MonitorHolidayUpdate(QWidget& owner, core::Clock& clock, core::Timers& timers,
                                           core_widgets::Prompts& prompts, HolidayDownloader download,
                                           Hooks hooks)
    : owner_(owner),
      clock_(clock),
      timers_(timers),
      prompts_(prompts),
      download_(std::move(download)),
      hooks_(std::move(hooks)) {}

MonitorHolidayUpdate::~MonitorHolidayUpdate() {
    if (startup_timer_) {
        timers_.cancel(*startup_timer_);
    }
}

void MonitorHolidayUpdate::schedule_startup_check() {
    startup_timer_ = timers_.start_once(STARTUP_CHECK_DELAY, [this] {
        startup_timer_.reset();
        check_on_startup();
    });
}

void MonitorHolidayUpdate::check_on_startup() {
    if (warning_shown_) {
        return;
    }
    warning_shown_ = true;
    const core::HolidayCalendar& calendar = hooks_.calendar();
    if (calendar.empty() || core::has_holiday_within_days(calendar, core::date_of(clock_.now()),
                                                          core::HOLIDAY_UPDATE_LOOKAHEAD_DAYS)) {
        return;
    }
    if (prompts_.ask_yes_no(&owner_, text(core::HOLIDAY_UPDATE_QUESTION_TITLE),
                            text(core::holiday_update_question()))) {
        update_from_cabinet_office();
    }
}

bool MonitorHolidayUpdate::update_from_cabinet_office() {
    const std::filesystem::path target = hooks_.target();
    const auto show_error = [this](const std::string& message) {
        prompts_.show_error(&owner_, text(core::MONITOR_UPDATE_ERROR_TITLE), text(message));
    };
    if (auto folder = core::prepare_holiday_download_folder(target); !folder) {
        show_error(core::holiday_save_failed_text(folder.error().message));
        return false;
    }
    hooks_.pause_checks();
    const core::HolidayDownload download = download_ ? download_(&owner_) : core::HolidayDownload{};
    hooks_.resume_checks();
    if (!download.text) {
        show_error(core::monitor_download_failed_text(download.errors));
        return false;
    }
    if (auto written = core::write_holiday_file(target, *download.text); !written) {
        show_error(core::holiday_save_failed_text(written.error().message));
        return false;
    }
    hooks_.reload();
    prompts_.show_info(&owner_, text(core::MONITOR_UPDATE_DONE_TITLE), text(core::MONITOR_UPDATE_DONE_TEXT));
    return true;
}

}  // namespace monitor
