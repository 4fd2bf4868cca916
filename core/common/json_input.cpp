#include "core/common/json_input.h"

#include <array>
#include <string>

#include "core/common/text.h"

namespace core {
namespace {

// What the nesting count looks at: the bytes that open or close a string, an array or an object, and the
// backslash that escapes inside a string.
enum ByteKind : unsigned char { OTHER, QUOTE, BACKSLASH, OPENING, CLOSING };

constexpr std::array<unsigned char, 256> BYTE_KINDS = [] {
    std::array<unsigned char, 256> kinds{};
    kinds['"'] = QUOTE;
    kinds['\\'] = BACKSLASH;
    kinds['['] = OPENING;
    kinds['{'] = OPENING;
    kinds[']'] = CLOSING;
    kinds['}'] = CLOSING;
    return kinds;
}();

unsigned char kind_of(char c) {
    return BYTE_KINDS[static_cast<unsigned char>(c)];
}

}  // namespace

bool json_nests_deeper_than(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char kind = kind_of(text[i]);
        if (kind == OTHER) {
            continue;
        }
        if (in_string) {
            if (kind == QUOTE) {
                in_string = false;
            } else if (kind == BACKSLASH) {
                ++i;  // the escaped character
            }
            continue;
        }
        if (kind == QUOTE) {
            in_string = true;
        } else if (kind == OPENING) {
            if (++depth > limit) {
                return true;
            }
        } else if (kind == CLOSING) {
            if (depth == 0) {
                return false;  // unmatched: a parser refuses the text here
            }
            --depth;
        }
    }
    return false;
}

namespace {

template <class Document>
Result<Document> parse_input(std::string_view text) {
    if (json_nests_deeper_than(text, JSON_MAX_NESTING_DEPTH)) {
        return Failure{"arrays and objects are nested more than " + std::to_string(JSON_MAX_NESTING_DEPTH) +
                       " levels deep"};
    }
    try {
        return Document::parse(text);
    } catch (const typename Document::exception& failure) {
        // The parser quotes the bytes it stopped at ("last read: '...'") as they are in the file.
        return Failure{escape_invalid_utf8(failure.what())};
    }
}

}  // namespace

Result<Json> parse_json_input(std::string_view text) {
    return parse_input<Json>(text);
}

Result<OrderedJson> parse_ordered_json_input(std::string_view text) {
    return parse_input<OrderedJson>(text);
}

bool is_document_of_version(const Json& root, std::int64_t version) {
    if (!root.is_object()) {
        return false;
    }
    const auto found = root.find("version");
    return found != root.end() && found->is_number_integer() && found->get<std::int64_t>() == version;
}

std::string json_string_text(std::string_view text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace core
