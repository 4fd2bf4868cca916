// The row rule of the holiday file (a row counts when its first field is a date) and both programs' reading
// of the file from disk.
//
// Properties: nothing throws; every date found is a normalised "YYYY-MM-DD" that reads as itself, and there
// are no more of them than rows; the dates written back one per row read back the same; the years of a parse
// span its dates; the monitor's reading of the file (twice, the second from its cache) gives the dates of the
// row rule over its decoding; and for UTF-8 files both programs see the same dates.

#include <algorithm>

#include "core/common/text.h"
#include "core/monitor/monitor_holidays.h"
#include "core/schedule/holiday_file.h"
#include "fuzz_support.h"
#include "platform/paths.h"

namespace {

bool is_normalised_date(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') {
            return false;
        }
    }
    return true;
}

void check_dates(std::string_view text, const std::vector<std::string>& dates) {
    const auto rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                               std::count(text.begin(), text.end(), '\r') + 1);
    fuzz::check(dates.size() <= rows, "no more dates than rows");
    std::string written = "国民の祝日・休日月日,国民の祝日・休日名称\r\n";
    for (const auto& date : dates) {
        fuzz::check(is_normalised_date(date), "a date is normalised to YYYY-MM-DD: " + date);
        fuzz::check(core::parse_holiday_date(date) == date, "a normalised date reads as itself: " + date);
        written += date + ",祝日\r\n";
    }
    fuzz::check(core::read_holiday_dates(written) == dates,
                "the dates written one per row read back the same");

    const auto parse = core::parse_holiday_csv_text(text);
    fuzz::check(static_cast<bool>(parse) == !dates.empty(), "a text parses exactly when it holds a date");
    if (parse) {
        fuzz::check(parse.value().dates == dates, "the parse keeps the dates of the row rule");
        const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
        fuzz::check(parse.value().first_year == std::stoi(first->substr(0, 4)) &&
                        parse.value().last_year == std::stoi(last->substr(0, 4)),
                    "the years of a parse are those of its first and last dates");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::as_text(data, size);
    fuzz::guard("the holiday file's row rule and readers", [&] {
        const auto dates = core::read_holiday_dates(bytes);
        check_dates(bytes, dates);

        const auto file = fuzz::scratch_folder() / "syukujitsu.csv";
        fuzz::write_bytes(file, bytes);
        const std::string path_text = platform::path_to_utf8(file);

        std::string decoded = core::drop_invalid_utf8(bytes);
        std::string_view rows = decoded;
        if (rows.starts_with(core::UTF8_BYTE_ORDER_MARK)) {
            rows.remove_prefix(core::UTF8_BYTE_ORDER_MARK.size());
        }
        const auto monitor_expected = core::read_holiday_dates(rows);
        core::MonitorHolidayFile monitor({});
        for (int reading = 0; reading < 2; ++reading) {
            core::HolidayCalendar calendar;
            fuzz::check(monitor.load(path_text, calendar), "the monitor reads an existing holiday file");
            fuzz::check(calendar.dates() == monitor_expected,
                        "the monitor's dates are those of the row rule over its decoding");
            for (const auto& text : monitor_expected) {
                const auto midnight = core::parse_local_date_time(text + "T00:00:00");
                fuzz::check(midnight.has_value() && calendar.contains(core::date_of(*midnight)),
                            "the monitor's calendar finds each of its dates");
            }
        }

        const auto settings = core::read_settings_holiday_file(file);
        if (core::is_valid_utf8(bytes)) {
            const auto& seen = settings.status == core::SettingsHolidayRead::Status::loaded
                                   ? settings.parse.dates
                                   : std::vector<std::string>();
            fuzz::check(seen == monitor_expected, "both programs see the same dates in a UTF-8 file");
        }
    });
    return 0;
}
