/*
 * Builds the confirmation box, a title and a body, that follows a granted administrator override:
 * one version for an override of a number of minutes and one for an override until the next
 * midnight. It also computes that midnight. Both bodies show the end through format_until, which
 * reshapes format_date_time's text.
 */
#include "core/monitor/admin_override_messages.h"

#include <utility>

namespace core {
namespace {

// "%m/%d %H:%M:%S".
std::string format_until(LocalDateTime end) {
    const std::string date_time = format_date_time(end);  // "%Y-%m-%d %H:%M:%S"
    // Characters 5 and 6 of "YYYY-MM-DD hh:mm:ss" are the month, and everything from 8 on is the
    // day and time, so the result reads "MM/DD hh:mm:ss".
    return date_time.substr(5, 2) + "/" + date_time.substr(8);
}

}  // namespace

LocalDateTime next_midnight(LocalDateTime now) {
    // date_of drops the time of day, so every moment of a day, 00:00:00 included, gives the same
    // result. Adding the day on local_days carries month and year ends over.
    return start_of_day(LocalDate(std::chrono::local_days(date_of(now)) + std::chrono::days(1)));
}

OverrideMessage _timed_override_message(std::string_view label, LocalDateTime end) {
    std::string text = std::string(label) + "の利用を許可しました。\n\n許可終了：" + format_until(end) + "\n";
    text +=
        "許可中は、現在および後から始まるすべての制限ルールと、\n"
        "1日の利用可能時間の上限を適用しません。\n"
        "許可中の利用は、1日の利用可能時間に加算されません。\n\n"
        "終了時に、その時点の最新設定で制限を再判定します。";
    return {"一時利用を許可しました", std::move(text)};
}

OverrideMessage _midnight_override_message(LocalDateTime end) {
    std::string text = "翌日0時まで、PCの利用制限を解除しました。\n\n解除終了：" + format_until(end) + "\n";
    text +=
        "解除中は、現在および後から始まるすべての制限ルールと、\n"
        "1日の利用可能時間の上限を適用しません。\n"
        "解除中の利用は、1日の利用可能時間に加算されません。\n\n"
        "翌日0時に解除を終了し、その時点の最新設定で制限を再判定します。";
    return {"翌日0時まで解除しました", std::move(text)};
}

}  // namespace core
