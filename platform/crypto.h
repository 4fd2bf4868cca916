#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// `count` bytes from the system's cryptographically strong random source.
Result<std::vector<std::uint8_t>> strong_random_bytes(std::size_t count);

Result<Sha256Digest> sha256(std::string_view data);

// PBKDF2 with HMAC-SHA-256. Fails for no iterations and for inputs the system cannot take.
Result<std::vector<std::uint8_t>> pbkdf2_sha256(std::string_view password,
                                                const std::vector<std::uint8_t>& salt,
                                                std::uint32_t iterations, std::size_t length);

}  // namespace platform
