#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The standard alphabet of RFC 4648 with "=" padding.
std::string base64_encode(const std::vector<std::uint8_t>& bytes);
// The URL-safe alphabet ("-" and "_") without padding.
std::string base64url_encode_unpadded(const std::vector<std::uint8_t>& bytes);
// Decodes the standard alphabet with padding; nothing for any other text.
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

// Compares two texts in time that depends only on their lengths.
bool constant_time_equals(std::string_view a, std::string_view b);

}  // namespace core
