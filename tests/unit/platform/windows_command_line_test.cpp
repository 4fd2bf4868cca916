/*
 * Checks the Windows command-line helpers against fixed tables of input and expected output, then
 * checks that quoting a list of arguments and splitting the joined line gives the same list back.
 * The tables fix when quotes are added (blanks, tabs, empty text, double quotes) and when
 * backslashes are doubled: only where they come before a quote or the closing quote.
 */
#include <gtest/gtest.h>

#include "platform/common/windows_command_line.h"

namespace {

using platform::quote_windows_argument;
using platform::split_windows_arguments;

TEST(WindowsCommandLineTest, ArgumentsAreQuotedOnlyWhenNeeded) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"powrprof.dll,SetSuspendState", "powrprof.dll,SetSuspendState"},
        {"C:\\Program Files\\Ravik", "\"C:\\Program Files\\Ravik\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"back\\slash", "back\\slash"},
        {"trailing\\ \\", "\"trailing\\ \\\\\""},
        {"\\\"", "\"\\\\\\\"\""},
        {"tab\there", "\"tab\there\""},
        {"設定 フォルダ", "\"設定 フォルダ\""},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(quote_windows_argument(argument), quoted) << argument;
    }
}

TEST(WindowsCommandLineTest, ProgramIsQuotedWhenItHoldsBlanks) {
    EXPECT_EQ(platform::quote_windows_program("shutdown"), "shutdown");
    EXPECT_EQ(platform::quote_windows_program("C:\\Program Files\\Ravik\\Ravik.exe"),
              "\"C:\\Program Files\\Ravik\\Ravik.exe\"");
    // A path ending in a backslash but holding no blank stays unquoted, so its trailing backslash
    // needs no doubling.
    EXPECT_EQ(platform::quote_windows_program("C:\\Ravik\\"), "C:\\Ravik\\");
    EXPECT_EQ(platform::windows_command_line("C:\\A B\\x.exe", {"1", "two words", ""}),
              "\"C:\\A B\\x.exe\" 1 \"two words\" \"\"");
}

// Backslashes count only before a double quote. Two of them there give one backslash, and the
// quote still toggles quoting, as in the case that yields a\b c. An odd count gives a literal
// quote.
TEST(WindowsCommandLineTest, SplittingFollowsTheWindowsRules) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"\"two words\" next", {"two words", "next"}},
        {"mid\"dle quo\"ted", {"middle quoted"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"C:\\Program Files\\\\\"", {"C:\\Program Files\\"}},
        {"\"a\"\"\"b\"", {"a\"b"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"設定 \"日本語 の 値\"", {"設定", "日本語 の 値"}},
    };
    for (const auto& [text, arguments] : cases) {
        EXPECT_EQ(split_windows_arguments(text), arguments) << text;
    }
}

TEST(WindowsCommandLineTest, QuotedArgumentsSplitBackUnchanged) {
    const std::vector<std::string> arguments = {
        "plain",  "",      "two words", "\"", "\\",   "\\\\",
        "a\\\"b", "end\\", "end \\\\",  "\t", "\"\"", "値 と 空白",
    };
    std::string line;
    for (const auto& argument : arguments) {
        line += quote_windows_argument(argument) + ' ';
    }
    // Each argument is followed by a space, so the line ends in a blank, which splitting must not
    // turn into an extra empty argument.
    EXPECT_EQ(split_windows_arguments(line), arguments);
}

}  // namespace
