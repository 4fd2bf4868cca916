#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/console_sink.h"
#include "core/common/result.h"
#include "platform/user_registry.h"

namespace core {

inline constexpr std::string_view PASSWORD_REGISTRY_KEY = "Software\\RavikApp";
inline constexpr std::string_view PASSWORD_VALUE_NAME = "PasswordHash";
inline constexpr std::uint32_t PASSWORD_ITERATIONS = 600'000;

// The stored password value, or the empty text (no password) when it is missing or cannot be read.
std::string _load_password_hash_from_registry(platform::UserRegistry& registry);

// Writes the stored password value. On failure writes "Error saving password hash to registry: {error}" to
// the console and fails with the Japanese text of the error box.
Result<> _save_password_hash_to_registry(platform::UserRegistry& registry, const std::string& value,
                                         const ConsoleSink& console);

// A new stored value for a password: "pbkdf2-sha256$<iterations>$<salt>$<digest>", with 16 random bytes of
// salt and the salt and digest in Base64. Two calls for the same password give different values. Fails with
// the system's text when the random source or the derivation fails.
Result<std::string> make_password_value(std::string_view password,
                                        std::uint32_t iterations = PASSWORD_ITERATIONS);

// The SHA-256 digest of the text as 64 lower-case hexadecimal digits (the older stored form). Fails with the
// system's text when the digest cannot be made.
Result<std::string> sha256_hex(std::string_view text);

// Whether `password` matches the stored value: a PBKDF2 value as written by make_password_value, or the
// older form of exactly 64 lower-case hexadecimal digits (plain SHA-256). Any other value matches no
// password. Digests are compared in constant time.
bool verify_password(std::string_view password, std::string_view stored_value);

// The stored value in the PBKDF2 form for a password just verified against `stored_value`: a new value when
// `stored_value` is in the older plain SHA-256 form and `password` matches it; nothing when the value is
// already in the current form, the password does not match, or the new value cannot be made.
std::optional<std::string> renewed_password_value(std::string_view password, std::string_view stored_value,
                                                  std::uint32_t iterations = PASSWORD_ITERATIONS);

// Stores a renewed value (see renewed_password_value) and, once written, keeps it as `in_memory` too. A
// failed write leaves both as they were (the older value still verifies) and is reported on the console
// only.
bool store_renewed_password_value(platform::UserRegistry& registry, std::string& in_memory,
                                  const std::string& renewed_value, const ConsoleSink& console);

}  // namespace core
