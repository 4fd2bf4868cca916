#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The text without surrounding white space, Unicode white space included (the ideographic space U+3000 that
// a Japanese input method types, the no-break space, ...). The text is UTF-8.
std::string_view trim_white_space(std::string_view text);

// The number of characters (code points) of UTF-8 text: the bytes that start a character.
std::size_t count_characters(std::string_view text);

// Length of the well-formed UTF-8 character at the start of `text`: 1 to 4, or 0 when the bytes there are
// no character (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, or a
// sequence cut short).
std::size_t utf8_character_length(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// The text with every byte that does not belong to a well-formed UTF-8 character left out.
std::string drop_invalid_utf8(std::string_view text);

// The text with every byte that does not belong to a well-formed UTF-8 character written as "\xNN" (two
// upper-case hexadecimal digits): for quoting text of a file in a console line or a message, which must
// stay valid UTF-8 whatever the file holds.
std::string escape_invalid_utf8(std::string_view text);

// The UTF-8 byte-order mark.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace core
