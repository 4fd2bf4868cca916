#include "core/settings/autostart_setting.h"

#include <algorithm>
#include <vector>

#include "platform/executable_name.h"
#include "platform/paths.h"

namespace core {
namespace {

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return text;
}

}  // namespace

std::filesystem::path monitor_program_in(const std::filesystem::path& folder) {
    return folder / platform::path_from_utf8(platform::executable_file_name("Ravik"));
}

std::string normalise_path_text(std::string_view path, char separator) {
    std::string text(path);
    if (separator == '\\') {
        std::replace(text.begin(), text.end(), '/', '\\');
    }
    std::string prefix;
    std::size_t start = 0;
    if (separator == '\\' && text.size() >= 2 && text[1] == ':') {
        prefix = text.substr(0, 2);
        start = 2;
    } else if (separator == '\\' && text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        prefix = "\\\\";
        start = 2;
    }
    const bool rooted = prefix != "\\\\" && start < text.size() && text[start] == separator;
    std::vector<std::string> parts;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (part == ".." && (rooted || prefix == "\\\\")) {
            // Nothing lies above the root.
        } else {
            parts.push_back(part);
        }
    }
    std::string result = prefix;
    if (rooted) {
        result += separator;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += parts[i];
    }
    return result.empty() ? "." : result;
}

std::string normalise_path_text(std::string_view path) {
    return normalise_path_text(path, static_cast<char>(std::filesystem::path::preferred_separator));
}

std::string autostart_command(const std::filesystem::path& monitor_program) {
    std::string command = "\"";
    command += normalise_path_text(platform::path_to_utf8(monitor_program));
    command += '"';
    return command;
}

bool autostart_points_at(const std::optional<std::string>& command,
                         const std::filesystem::path& monitor_program) {
    if (!command) {
        return false;
    }
    std::string_view path = *command;
    while (!path.empty() && path.front() == '"') {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '"') {
        path.remove_suffix(1);
    }
    return lower_case(normalise_path_text(path)) ==
           lower_case(normalise_path_text(platform::path_to_utf8(monitor_program)));
}

std::optional<AutostartProblem> apply_autostart(platform::Autostart& autostart, bool on,
                                                const std::filesystem::path& monitor_program) {
    const std::string name(AUTOSTART_VALUE_NAME);
    const auto outcome =
        on ? autostart.write_command(name, std::string(AUTOSTART_TITLE), autostart_command(monitor_program))
           : autostart.remove(name);
    if (outcome) {
        return std::nullopt;
    }
    if (outcome.error().access_denied) {
        return AutostartProblem{"権限エラー", "自動起動設定の変更にはレジストリへの書き込み権限が必要です。"};
    }
    return AutostartProblem{"エラー", "自動起動設定の適用に失敗しました: " + outcome.error().text};
}

bool autostart_is_on(platform::Autostart& autostart, const std::filesystem::path& monitor_program) {
    return autostart_points_at(autostart.read_command(std::string(AUTOSTART_VALUE_NAME)), monitor_program);
}

}  // namespace core
