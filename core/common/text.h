#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// The text without surrounding white space, Unicode white space included (the ideographic space U+3000 that
// a Japanese input method types, the no-break space, ...). The text is UTF-8.
std::string_view trim_white_space(std::string_view text);

// The number of characters (code points) of UTF-8 text: the bytes that start a character.
std::size_t count_characters(std::string_view text);

}  // namespace core
