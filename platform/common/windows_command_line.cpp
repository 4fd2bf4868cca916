#include "platform/common/windows_command_line.h"

namespace platform {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string quote_windows_argument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled, and one more escapes the quote itself.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled so that they do not escape it.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string quote_windows_program(std::string_view program) {
    if (!program.empty() && program.find_first_of(" \t") == std::string_view::npos) {
        return std::string(program);
    }
    std::string quoted;
    quoted.reserve(program.size() + 2);
    quoted += '"';
    quoted.append(program);
    quoted += '"';
    return quoted;
}

std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments) {
    std::string line = quote_windows_program(program);
    for (const auto& argument : arguments) {
        line += ' ';
        line += quote_windows_argument(argument);
    }
    return line;
}

std::vector<std::string> split_windows_arguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        std::string argument;
        // Quotes seen in the current run: odd means inside a quoted section.
        int quote_count = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (is_blank(c) && quote_count == 0) {
                break;
            }
            if (c == '\\') {
                std::size_t backslashes = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < text.size() && text[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
                continue;
            }
            if (c == '"') {
                ++quote_count;
                ++i;
                // A run of quotes: every third one in a row is a literal quote.
                while (i < text.size() && text[i] == '"') {
                    if (++quote_count == 3) {
                        argument += '"';
                        quote_count = 0;
                    }
                    ++i;
                }
                if (quote_count == 2) {
                    quote_count = 0;
                }
                continue;
            }
            argument += c;
            ++i;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace platform
