#include "core/common/text.h"

#include <array>

namespace core {
namespace {

constexpr std::array<std::string_view, 19> WIDE_WHITE_SPACE = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

bool is_ascii_white_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '\x1C' && c <= '\x1F');
}

// Length of the white-space character at the start (or, with `at_end`, the end) of the text; 0 for none.
std::size_t white_space_length(std::string_view text, bool at_end) {
    if (text.empty()) {
        return 0;
    }
    const auto edge = static_cast<unsigned char>(at_end ? text.back() : text.front());
    if (edge < 0x80) {
        return is_ascii_white_space(static_cast<char>(edge)) ? 1 : 0;
    }
    for (std::string_view space : WIDE_WHITE_SPACE) {
        if (at_end ? text.ends_with(space) : text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
    while (std::size_t length = white_space_length(text, false)) {
        text.remove_prefix(length);
    }
    while (std::size_t length = white_space_length(text, true)) {
        text.remove_suffix(length);
    }
    return text;
}

std::size_t count_characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Every byte but the continuation bytes 10xxxxxx starts a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace core
