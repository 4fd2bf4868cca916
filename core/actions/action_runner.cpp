/*
 * Turns a custom action's target and arguments into a shell request and runs it. The target is
 * trimmed and unquoted by bare_custom_target, then expand_user_home and
 * expand_environment_variables are applied in that order. The arguments are trimmed and expanded
 * the same way, and a working folder is added only for an absolute target whose folder exists.
 * run_custom_action passes the prepared request to platform::Shell and turns results of 32 or less
 * into the messages from SHELL_EXECUTE_ERRORS.
 */
#include "core/actions/action_runner.h"

#include <array>
#include <system_error>
#include <utility>

#include "core/common/text.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/user_profile.h"

namespace core {
namespace {

// Shell result codes with their messages; any code not listed gets the generic message with its
// number.
constexpr std::array<std::pair<std::intptr_t, std::string_view>, 7> SHELL_EXECUTE_ERRORS = {{
    {2, "指定したファイルが見つかりません。"},
    {3, "指定したパスが見つかりません。"},
    {5, "アクセスが拒否されました。"},
    {8, "メモリ不足のため実行できません。"},
    {26, "共有違反が発生しました。"},
    {27, "ファイルの関連付けが不完全です。"},
    {31, "ファイルの関連付けがありません。"},
}};

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// A bare $NAME ends at the first character outside this set, so "$HOME/x" reads the name "HOME",
// and the hyphen makes "$A-B" one name.
bool is_variable_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// An exact match is tried first, then a case-insensitive scan, where the first match in the order
// of environment.all() wins. An empty name, as in "${}", finds nothing and is written back as it
// stood.
std::optional<std::string> lookup(std::string_view name, const platform::Environment& environment) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (auto exact = environment.get(std::string(name))) {
        return exact;
    }
    for (const auto& [key, value] : environment.all()) {
        if (platform::equal_ignoring_ascii_case(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// The variable's value, or the reference as written when it is not set.
void append_variable(std::string& result, std::string_view name, const platform::Environment& environment,
                     std::string_view opening, std::string_view closing) {
    if (const auto value = lookup(name, environment)) {
        result.append(*value);
        return;
    }
    result.append(opening);
    result.append(name);
    result.append(closing);
}

// The folder part of a path, split at the last backslash or slash; the root keeps its separator.
std::string folder_part(std::string_view path) {
    const auto last = path.find_last_of("\\/");
    if (last == std::string_view::npos) {
        return {};
    }
    std::string_view head = path.substr(0, last + 1);
    // Trailing separators are dropped, so "C:\Tools\app.exe" gives "C:\Tools". A doubled separator
    // such as a leading "\\" is kept whole.
    while (head.size() > 1 && is_separator(head.back()) && !is_separator(head[head.size() - 2])) {
        const std::string_view shorter = head.substr(0, head.size() - 1);
        if (shorter.size() == 2 && shorter[1] == ':') {
            break;  // "C:\" stays the root of drive C
        }
        head = shorter;
    }
    return std::string(head);
}

// A reference that starts at `index` with `opening` and ends with `closing`: appends the value and moves
// `index` past it. Without the closing character the rest of the text is copied unchanged and the answer
// is false.
bool expand_enclosed(std::string_view text, std::size_t& index, std::string_view opening, char closing,
                     const platform::Environment& environment, std::string& result) {
    const auto name_start = index + opening.size();
    // For "%PATH%;x" at index 0, name_start is 1 and close is 5, so the name is "PATH" and index
    // moves to 6.
    const auto close = text.find(closing, name_start);
    if (close == std::string_view::npos) {
        // The rest of the text is already copied, so the caller must stop its loop on false.
        result.append(text.substr(index));
        return false;
    }
    append_variable(result, text.substr(name_start, close - name_start), environment, opening,
                    std::string_view(&closing, 1));
    index = close + 1;
    return true;
}

std::string_view last_component(std::string_view path) {
    // Trailing separators are removed first, so "C:\Users\me\" gives "me".
    while (!path.empty() && is_separator(path.back())) {
        path.remove_suffix(1);
    }
    const auto last = path.find_last_of("\\/");
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

bool is_absolute(std::string_view path) {
    // A drive prefix is skipped, and a separator must follow it. "C:\x" and "\x" are absolute,
    // while "C:x" and "x" are not.
    if (path.size() >= 2 && path[1] == ':') {
        path.remove_prefix(2);
    }
    return !path.empty() && is_separator(path.front());
}

}  // namespace

std::string shell_execute_error_message(std::intptr_t code) {
    for (const auto& [known, message] : SHELL_EXECUTE_ERRORS) {
        if (known == code) {
            return std::string(message);
        }
    }
    return "ShellExecuteエラー: " + std::to_string(code);
}

std::string expand_environment_variables(std::string_view text, const platform::Environment& environment) {
    std::string result;
    std::size_t index = 0;
    while (index < text.size()) {
        const char c = text[index];
        if (c == '\'') {
            // Quoted text is copied as it is, quotes included; an unpaired quote protects the rest.
            const auto close = text.find('\'', index + 1);
            const auto end = close == std::string_view::npos ? text.size() : close + 1;
            result.append(text.substr(index, end - index));
            index = end;
        } else if (c == '%') {
            // "%%" gives one "%" and is never taken as an empty name.
            if (index + 1 < text.size() && text[index + 1] == '%') {
                result += '%';
                index += 2;
                continue;
            }
            // On an unclosed "%", expand_enclosed has already appended the rest of the text.
            if (!expand_enclosed(text, index, "%", '%', environment, result)) {
                break;
            }
        } else if (c == '$') {
            if (index + 1 < text.size() && text[index + 1] == '$') {
                result += '$';
                index += 2;
            } else if (index + 1 < text.size() && text[index + 1] == '{') {
                if (!expand_enclosed(text, index, "${", '}', environment, result)) {
                    break;
                }
            } else {
                // A "$" with no name characters after it has an empty name, which finds nothing,
                // so "$ " stays as written.
                std::size_t end = index + 1;
                while (end < text.size() && is_variable_name_char(text[end])) {
                    ++end;
                }
                const std::string_view name = text.substr(index + 1, end - index - 1);
                append_variable(result, name, environment, "$", "");
                index = end;
            }
        } else {
            result += c;
            ++index;
        }
    }
    return result;
}

std::string expand_user_home(std::string_view text, const platform::Environment& environment) {
    if (!text.starts_with('~')) {
        return std::string(text);
    }
    // end stops at the first separator: for "~other\docs" it is 6, and the name is "other".
    std::size_t end = 1;
    while (end < text.size() && !is_separator(text[end])) {
        ++end;
    }
    const auto profile = platform::user_profile_folder(environment);
    if (!profile) {
        return std::string(text);
    }
    std::string home = *profile;
    // A one-character home such as "\" keeps its separator.
    while (home.size() > 1 && is_separator(home.back())) {
        home.pop_back();
    }
    // "~" alone or "~" with the current user's own name gives the profile folder. Any other name
    // is resolved only when the profile folder ends in the current user's name, and then as a
    // sibling: home "C:\Users\me" with "~other" gives "C:\Users\other".
    if (end != 1) {
        const std::string_view target_user = text.substr(1, end - 1);
        const auto current_user = platform::user_name(environment);
        if (!current_user || target_user != *current_user) {
            if (!current_user || last_component(home) != *current_user) {
                return std::string(text);
            }
            std::string parent = folder_part(home);
            if (!parent.empty() && !is_separator(parent.back())) {
                // home[parent.size()] is the separator that follows the parent folder inside home.
                parent += home[parent.size()];  // the separator the profile path uses
            }
            home = parent + std::string(target_user);
        }
    }
    return home + std::string(text.substr(end));
}

std::string_view bare_custom_target(std::string_view target) {
    std::string_view bare = trim_white_space(target);
    // Every quote at either end is removed, not only one pair, so `""C:\x""` gives "C:\x".
    while (!bare.empty() && bare.front() == '"') {
        bare.remove_prefix(1);
    }
    while (!bare.empty() && bare.back() == '"') {
        bare.remove_suffix(1);
    }
    return bare;
}

Result<ShellRequest> prepare_custom_action(std::string_view target, std::string_view arguments,
                                           const platform::Environment& environment) {
    const std::string_view bare = bare_custom_target(target);
    ShellRequest request;
    // Home expansion runs before variable expansion, so a "~" that comes from a variable's value
    // stays as it is.
    request.file = expand_environment_variables(expand_user_home(bare, environment), environment);
    if (request.file.empty()) {
        return Failure{std::string(CUSTOM_ACTION_NO_TARGET_MESSAGE)};
    }
    // Arguments that are empty after trimming and expansion leave parameters unset.
    std::string parameters = expand_environment_variables(trim_white_space(arguments), environment);
    if (!parameters.empty()) {
        request.parameters = std::move(parameters);
    }
    if (is_absolute(request.file)) {
        const std::string folder = folder_part(request.file);
        std::error_code error;
        // The error_code keeps is_directory from throwing, and a folder that is missing or
        // unreadable just leaves directory unset.
        if (!folder.empty() && std::filesystem::is_directory(platform::path_from_utf8(folder), error)) {
            request.directory = folder;
        }
    }
    return request;
}

Result<std::intptr_t> run_custom_action(std::string_view target, std::string_view arguments,
                                        const platform::Environment& environment, platform::Shell& shell) {
    const auto request = prepare_custom_action(target, arguments, environment);
    if (!request) {
        return request.error();
    }
    const auto& [file, parameters, directory] = request.value();
    const std::intptr_t result = shell.open(file, parameters, directory);
    // The shell reports failure as a value of 32 or less; anything greater is returned as success.
    if (result <= 32) {
        return Failure{shell_execute_error_message(result)};
    }
    return result;
}

}  // namespace core
