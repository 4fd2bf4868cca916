// The Windows command line: the quoting that builds one, and the splitter that takes arguments apart as
// CommandLineToArgvW does (the Linux shell stand-in splits a custom action's parameters with it).
//
// Properties: nothing throws; any list of arguments (cut from the input at its NUL bytes), quoted and joined
// as the command line builder does, splits back into the same list; whatever the splitter makes of a text,
// quoted and joined again, splits into the same list once more; no argument it gives is longer than the
// text.

#include "fuzz_support.h"
#include "platform/common/windows_command_line.h"

namespace {

std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        line += line.empty() ? "" : " ";
        line += platform::quote_windows_argument(argument);
    }
    return line;
}

std::string shown(const std::vector<std::string>& arguments) {
    std::string text;
    for (const auto& argument : arguments) {
        text += "[" + fuzz::visible(argument) + "]";
    }
    return text;
}

void check_same(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                std::string_view what) {
    if (actual != expected) {
        fuzz::fail(std::string(what) + "\n   got: " + shown(actual) + "\n  want: " + shown(expected));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    fuzz::guard("the Windows command line", [&] {
        const auto split = platform::split_windows_arguments(input);
        for (const auto& argument : split) {
            fuzz::check(argument.size() <= input.size(), "no argument is longer than the text");
        }
        check_same(platform::split_windows_arguments(joined(split)), split,
                   "the split arguments, quoted and joined again, split the same");

        std::vector<std::string> arguments;
        std::string_view rest = input;
        while (true) {
            const auto end = rest.find('\0');
            arguments.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + 1);
        }
        check_same(platform::split_windows_arguments(joined(arguments)), arguments,
                   "any arguments, quoted and joined, split back unchanged");

        const std::string line = platform::windows_command_line("program.exe", arguments);
        check_same(platform::split_windows_arguments(
                       std::string_view(line).substr(std::string("program.exe").size())),
                   arguments, "the command line builder's arguments split back unchanged");
    });
    return 0;
}
