#include "core/settings/custom_action_text.h"

#include "core/common/text.h"

namespace core {
namespace {

constexpr std::size_t LONGEST_SUMMARY = 58;
constexpr std::size_t SHORTENED_SUMMARY = 55;

// The first `count` characters of UTF-8 text.
std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        const std::size_t length = utf8_character_length(text.substr(end));
        end += length == 0 ? 1 : length;
    }
    return text.substr(0, end);
}

}  // namespace

std::string custom_action_summary_text(std::string_view target, std::string_view arguments) {
    const std::string_view bare_target = trim_white_space(target);
    const std::string_view bare_arguments = trim_white_space(arguments);
    if (bare_target.empty()) {
        return "実行するファイルまたはコマンドが未設定です";
    }
    std::string summary(bare_target);
    if (!bare_arguments.empty()) {
        summary += "  ";
        summary += bare_arguments;
    }
    if (count_characters(summary) > LONGEST_SUMMARY) {
        summary = std::string(first_characters(summary, SHORTENED_SUMMARY)) + "...";
    }
    return "設定：" + summary;
}

}  // namespace core
