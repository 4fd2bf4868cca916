#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/common/result.h"

namespace core {

using Json = nlohmann::json;
// Objects that keep their members in file order, for files whose order matters.
using OrderedJson = nlohmann::ordered_json;

// The deepest nesting of arrays and objects that JSON from outside the programs may have: `{}` is one level,
// `{"a": [1]}` two. Far above what the programs write (the settings document needs four).
inline constexpr std::size_t JSON_MAX_NESTING_DEPTH = 64;

// Whether arrays and objects in the text nest deeper than `limit`. One pass over the bytes that counts
// brackets outside strings; it builds nothing. For text that is no JSON the answer only needs to hold up
// to the point where a parser would refuse it.
bool json_nests_deeper_than(std::string_view text, std::size_t limit);

// Every reader of JSON from a file goes through here. A text nested deeper than JSON_MAX_NESTING_DEPTH is
// refused before it is parsed, so that no file can exhaust the stack or the memory of a program (a deep
// value is copied, compared and written recursively). Fails with the reason.
Result<Json> parse_json_input(std::string_view text);
Result<OrderedJson> parse_ordered_json_input(std::string_view text);

// Whether `root` is an object whose "version" member is the whole number `version`.
bool is_document_of_version(const Json& root, std::int64_t version);

// The text as a JSON string with its quotes (bytes that are no UTF-8 replaced), for files written a line at
// a time.
std::string json_string_text(std::string_view text);

}  // namespace core
