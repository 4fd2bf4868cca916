#include <gtest/gtest.h>

#include <string>

#include "core/common/json_input.h"
#include "core/common/text.h"

namespace {

TEST(EscapeInvalidUtf8, WritesEveryByteOutsideAWellFormedCharacterAsHex) {
    const struct {
        const char* what;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain ASCII", "8?", "8?"},
        {"Japanese and emoji stay", "祝日\xF0\x9F\x98\x80", "祝日\xF0\x9F\x98\x80"},
        {"a stray byte", "8\xFF", "8\\xFF"},
        {"a stray continuation byte", "\x80x", "\\x80x"},
        {"a character cut short", "a\xE3\x81", "a\\xE3\\x81"},
        {"Shift_JIS bytes", "\x93\xFA", "\\x93\\xFA"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"lower nibble below ten", "\xA0", "\\xA0"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        const std::string escaped = core::escape_invalid_utf8(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.what;
        EXPECT_TRUE(core::is_valid_utf8(escaped)) << c.what;
    }
}

TEST(JsonInput, AFailureQuotesTheFilesBytesAsValidUtf8) {
    const struct {
        std::string text;
        std::string quoted;  // what the failure must show of the bytes
    } cases[] = {
        {"8\xFF", "\\xFF"},
        {"{\"a\": \x93\xFA}", "\\x93"},
        {"[tru\xE3\x81", "tru\\xE3"},
        {"\"\xC0\xAF\"", "\\xC0"},
    };
    for (const auto& c : cases) {
        const auto parsed = core::parse_json_input(c.text);
        ASSERT_FALSE(parsed.ok()) << c.quoted;
        const std::string& message = parsed.error().message;
        EXPECT_TRUE(core::is_valid_utf8(message)) << message;
        EXPECT_NE(message.find("last read: '"), std::string::npos) << message;
        EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
    }
}

}  // namespace
