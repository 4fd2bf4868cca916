/*
 * Fills the holiday calendar from the file the settings name. It keeps the last raw bytes and
 * their parsed calendar, so a file whose bytes are unchanged is not parsed again. The calendar is
 * emptied first, so every false return leaves it without holidays.
 */
#include "core/monitor/monitor_holidays.h"

#include "core/common/text.h"
#include "core/schedule/holiday_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace core {

MonitorHolidayFile::MonitorHolidayFile(ConsoleSink console) : console_(or_silent(std::move(console))) {}

bool MonitorHolidayFile::load(const std::string& holiday_file, HolidayCalendar& calendar) {
    calendar = HolidayCalendar();
    const std::filesystem::path path = platform::path_from_utf8(holiday_file);
    std::error_code lookup_error;
    // An empty path, or a file confirmed absent, returns false silently. When the existence check
    // itself fails, the read below is tried and its failure reported.
    if (path.empty() || (!std::filesystem::exists(path, lookup_error) && !lookup_error)) {
        return false;
    }
    auto bytes = platform::read_file(path, HOLIDAY_FILE_MAX_BYTES);
    if (!bytes) {
        console_("Error loading holiday file: " + bytes.error().text);
        return false;
    }
    // have_last_ makes the first reading parse whatever its bytes are. The comparison uses raw
    // bytes, before any UTF-8 cleanup.
    if (!have_last_ || bytes.value() != last_bytes_) {
        std::string text = drop_invalid_utf8(bytes.value());
        std::string_view rows = text;
        if (rows.starts_with(UTF8_BYTE_ORDER_MARK)) {
            rows.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
        }
        last_calendar_ = read_holiday_calendar(rows);
        // Moving is possible here because `text` already holds its own copy.
        last_bytes_ = std::move(bytes.value());
        have_last_ = true;
    }
    calendar = last_calendar_;
    return true;
}

}  // namespace core
