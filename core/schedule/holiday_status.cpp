#include "core/schedule/holiday_status.h"

#include <algorithm>

#include "core/schedule/holiday_file.h"
#include "platform/paths.h"

namespace core {
namespace {}  // namespace

std::string holiday_count_text(const HolidayCalendar& calendar) {
    return "登録件数：" + std::to_string(calendar.dates().size()) + "日分";
}

std::string holiday_year_text(const HolidayCalendar& calendar) {
    if (calendar.empty()) {
        return "対象年：祝日データなし";
    }
    const auto [first, last] = std::minmax_element(calendar.dates().begin(), calendar.dates().end());
    return "対象年：" + first->substr(0, 4) + "年 - " + last->substr(0, 4) + "年";
}

StatusText holiday_status(const std::string& holiday_file, const HolidayCalendar& calendar, LocalDate today) {
    std::error_code ignored;
    if (holiday_file.empty() || !std::filesystem::exists(platform::path_from_utf8(holiday_file), ignored)) {
        return {"祝日ファイルが見つかりません（更新または参照で選択してください）", Tone::alert};
    }
    if (calendar.empty()) {
        return {"祝日データを読み込めません（CSV形式を確認してください）", Tone::alert};
    }
    if (has_holiday_within_days(calendar, today, HOLIDAY_UPDATE_LOOKAHEAD_DAYS)) {
        return {"90日先まで祝日データあり", Tone::good};
    }
    return {"祝日ファイルの更新をおすすめします", Tone::caution};
}

StatusText today_holiday(const HolidayCalendar& calendar, LocalDate today) {
    if (calendar.contains(today)) {
        return {"祝日判定", Tone::caution};
    }
    const int weekday = weekday_index_monday_first(today);
    if (weekday == 5) {
        return {"土曜判定", Tone::quiet};
    }
    if (weekday == 6) {
        return {"日曜判定", Tone::quiet};
    }
    return {"平日判定", Tone::quiet};
}

}  // namespace core
