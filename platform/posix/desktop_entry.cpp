#include "platform/posix/desktop_entry.h"

namespace platform {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Inside a quoted argument these take a backslash before them.
bool escaped_in_quotes(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

std::string quoted_argument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (escaped_in_quotes(c)) {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    quoted += '"';
    return quoted;
}

std::string without_field_escapes(std::string_view argument) {
    std::string plain;
    plain.reserve(argument.size());
    for (std::size_t i = 0; i < argument.size(); ++i) {
        plain += argument[i];
        if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') {
            ++i;
        }
    }
    return plain;
}

}  // namespace

std::string escape_desktop_string(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::string unescape_desktop_string(std::string_view value) {
    std::string plain;
    plain.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case '\\':
                plain += '\\';
                break;
            case 's':
                plain += ' ';
                break;
            case 'n':
                plain += '\n';
                break;
            case 't':
                plain += '\t';
                break;
            case 'r':
                plain += '\r';
                break;
            default:
                plain += '\\';
                continue;
        }
        ++i;
    }
    return plain;
}

std::string desktop_exec_value(const std::vector<std::string>& arguments) {
    std::string command;
    for (const auto& argument : arguments) {
        if (!command.empty()) {
            command += ' ';
        }
        command += quoted_argument(argument);
    }
    return escape_desktop_string(command);
}

std::optional<std::vector<std::string>> parse_desktop_exec(std::string_view value) {
    const std::string command = unescape_desktop_string(value);
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < command.size() && is_blank(command[i])) {
            ++i;
        }
        if (i == command.size()) {
            break;
        }
        std::string argument;
        bool in_quotes = false;
        for (; i < command.size() && (in_quotes || !is_blank(command[i])); ++i) {
            const char c = command[i];
            if (c == '"') {
                in_quotes = !in_quotes;
            } else if (in_quotes && c == '\\' && i + 1 < command.size() &&
                       escaped_in_quotes(command[i + 1])) {
                argument += command[++i];
            } else {
                argument += c;
            }
        }
        if (in_quotes) {
            return std::nullopt;
        }
        arguments.push_back(without_field_escapes(argument));
    }
    if (arguments.empty()) {
        return std::nullopt;
    }
    return arguments;
}

std::map<std::string, std::string, std::less<>> desktop_entry_keys(std::string_view content) {
    std::map<std::string, std::string, std::less<>> keys;
    bool in_entry_group = false;
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            in_entry_group = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!in_entry_group || line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        keys.try_emplace(std::string(trimmed(line.substr(0, equals))),
                         std::string(trimmed(line.substr(equals + 1))));
    }
    return keys;
}

std::optional<bool> desktop_boolean(std::string_view value) {
    if (value == "true" || value == "1") {
        return true;
    }
    if (value == "false" || value == "0") {
        return false;
    }
    return std::nullopt;
}

}  // namespace platform
