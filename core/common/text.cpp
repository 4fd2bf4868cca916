#include "core/common/text.h"

#include <algorithm>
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

std::size_t utf8_character_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // the allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8_character_length(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string drop_invalid_utf8(std::string_view text) {
    std::string kept(text.size(), '\0');
    char* out = kept.data();
    while (!text.empty()) {
        // ASCII bytes are copied one by one without asking: most of a holiday file is digits, slashes and
        // line breaks.
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            *out++ = text.front();
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8_character_length(text);
        std::copy_n(text.data(), length, out);
        out += length;
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    kept.resize(static_cast<std::size_t>(out - kept.data()));
    return kept;
}

std::string escape_invalid_utf8(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8_character_length(text);
        if (length > 0) {
            escaped.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(text.front());
        escaped += "\\x";
        escaped += HEX[byte >> 4];
        escaped += HEX[byte & 15];
        text.remove_prefix(1);
    }
    return escaped;
}

}  // namespace core
