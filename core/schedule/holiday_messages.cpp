#include "core/schedule/holiday_messages.h"

namespace core {
namespace {

std::string years_line(const HolidayParse& parse) {
    return "対象年: " + std::to_string(parse.first_year) + "年 - " + std::to_string(parse.last_year) + "年";
}

}  // namespace

std::string holiday_update_question(int days) {
    return "現在の祝日ファイルには、今日から" + std::to_string(days) +
           "日先までの祝日が登録されていません。\n祝日ファイルが古くなっている可能性があります。\n\n"
           "内閣府のホームページから最新の祝日CSVファイルをダウンロードして更新しますか？";
}

std::string join_download_errors(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) {
            joined += "\n\n";
        }
        joined += entry;
    }
    return joined;
}

std::string holiday_not_found_text(std::string_view path) {
    return "指定された祝日ファイルが見つかりません: " + std::string(path);
}

std::string holiday_loaded_text(const HolidayParse& parse) {
    return "祝日ファイルの読み込みが完了しました。\n登録された祝日: " + std::to_string(parse.dates.size()) +
           "日分\n" + years_line(parse);
}

std::string holiday_read_error_text(std::string_view error) {
    return "祝日ファイルの読み込み中にエラーが発生しました。\nファイル形式を確認してください。\nエラー: " +
           std::string(error);
}

std::string settings_download_failed_text(const std::vector<std::string>& entries) {
    return "内閣府CSVのダウンロードまたは読み込みに失敗しました。\n\n" + join_download_errors(entries);
}

std::string settings_download_done_text(std::string_view path, const HolidayParse& parse,
                                        std::string_view address) {
    return "祝日CSVを更新しました。\n\n保存先: " + std::string(path) +
           "\n登録件数: " + std::to_string(parse.dates.size()) + "日分\n" + years_line(parse) +
           "\n取得元: " + std::string(address);
}

std::string holiday_save_failed_text(std::string_view error) {
    return "祝日CSVの保存中にエラーが発生しました。\n\n" + std::string(error);
}

std::string monitor_download_failed_text(const std::vector<std::string>& entries) {
    return "祝日CSVのダウンロードまたは読み込みに失敗しました。\n\n" + join_download_errors(entries);
}

}  // namespace core
