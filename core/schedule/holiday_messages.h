#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/holiday_file.h"

namespace core {

// The texts both programs show about the holiday file. Titles first, then the texts with their values.

inline constexpr std::string_view HOLIDAY_UPDATE_QUESTION_TITLE = "祝日ファイル更新の確認";
// Asked when no holiday lies within the look-ahead days.
std::string holiday_update_question(int days = HOLIDAY_UPDATE_LOOKAHEAD_DAYS);

// The error entries of a download's failed addresses, one paragraph each.
std::string join_download_errors(const std::vector<std::string>& entries);

// The settings program.
inline constexpr std::string_view HOLIDAY_NOT_FOUND_TITLE = "ファイルが見つかりません";
inline constexpr std::string_view HOLIDAY_LOADED_TITLE = "読み込み完了";
inline constexpr std::string_view HOLIDAY_READ_ERROR_TITLE = "読み込みエラー";
inline constexpr std::string_view HOLIDAY_CONFIRM_TITLE = "祝日ファイル更新";
inline constexpr std::string_view HOLIDAY_CONFIRM_TEXT =
    "内閣府のホームページから祝日CSVファイルをダウンロードして、現在の祝日ファイルを更新します。\n\n"
    "現在の祝日ファイルは上書きされます。実行しますか？";
inline constexpr std::string_view SETTINGS_UPDATE_ERROR_TITLE = "更新エラー";
inline constexpr std::string_view SETTINGS_UPDATE_DONE_TITLE = "更新完了";
std::string holiday_not_found_text(std::string_view path);
std::string holiday_loaded_text(const HolidayParse& parse);
std::string holiday_read_error_text(std::string_view error);
std::string settings_download_failed_text(const std::vector<std::string>& entries);
std::string settings_download_done_text(std::string_view path, const HolidayParse& parse,
                                        std::string_view address);

// Both programs: the downloaded file could not be written (or its folder made).
std::string holiday_save_failed_text(std::string_view error);

// The monitor.
inline constexpr std::string_view MONITOR_UPDATE_ERROR_TITLE = "祝日ファイル更新エラー";
inline constexpr std::string_view MONITOR_UPDATE_DONE_TITLE = "祝日ファイル更新";
inline constexpr std::string_view MONITOR_UPDATE_DONE_TEXT =
    "祝日ファイルを更新しました。\n監視を継続します。";
std::string monitor_download_failed_text(const std::vector<std::string>& entries);

}  // namespace core
