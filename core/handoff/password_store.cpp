#include "core/handoff/password_store.h"

#include <charconv>
#include <optional>
#include <vector>

#include "core/handoff/base64.h"
#include "platform/crypto.h"

namespace core {
namespace {

constexpr std::string_view PBKDF2_PREFIX = "pbkdf2-sha256";
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t DIGEST_BYTES = 32;
// Far above what the programs write; keeps a value edited by hand from tying up the program.
constexpr std::uint32_t MAX_ITERATIONS = 10'000'000;

bool is_legacy_digest(std::string_view value) {
    if (value.size() != 64) {
        return false;
    }
    for (char c : value) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string as_text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::optional<std::vector<std::string_view>> split_fields(std::string_view value) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto dollar = value.find('$', start);
        fields.push_back(
            value.substr(start, dollar == std::string_view::npos ? std::string_view::npos : dollar - start));
        if (dollar == std::string_view::npos) {
            break;
        }
        start = dollar + 1;
    }
    if (fields.size() != 4) {
        return std::nullopt;
    }
    return fields;
}

bool verify_pbkdf2(std::string_view password, std::string_view value) {
    const auto fields = split_fields(value);
    if (!fields || (*fields)[0] != PBKDF2_PREFIX) {
        return false;
    }
    std::uint32_t iterations = 0;
    const auto iteration_text = (*fields)[1];
    const auto parsed =
        std::from_chars(iteration_text.data(), iteration_text.data() + iteration_text.size(), iterations);
    if (parsed.ec != std::errc() || parsed.ptr != iteration_text.data() + iteration_text.size() ||
        iterations == 0 || iterations > MAX_ITERATIONS) {
        return false;
    }
    const auto salt = base64_decode((*fields)[2]);
    const auto digest = base64_decode((*fields)[3]);
    if (!salt || !digest || salt->empty() || digest->empty() || digest->size() > 64) {
        return false;
    }
    const auto derived = platform::pbkdf2_sha256(password, *salt, iterations, digest->size());
    return derived && constant_time_equals(as_text(derived.value()), as_text(*digest));
}

}  // namespace

std::string _load_password_hash_from_registry(platform::UserRegistry& registry) {
    return registry.read_string(std::string(PASSWORD_REGISTRY_KEY), std::string(PASSWORD_VALUE_NAME))
        .value_or("");
}

Result<> _save_password_hash_to_registry(platform::UserRegistry& registry, const std::string& value,
                                         const ConsoleSink& console) {
    const auto written =
        registry.write_string(std::string(PASSWORD_REGISTRY_KEY), std::string(PASSWORD_VALUE_NAME), value);
    if (written) {
        return {};
    }
    const std::string& error = written.error().text;
    if (console) {
        console("Error saving password hash to registry: " + error);
    }
    return Failure{
        "パスワードハッシュの保存に失敗しました。レジストリ書き込み権限を確認してください。\nエラー: " +
        error};
}

Result<std::string> sha256_hex(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    const auto digest = platform::sha256(text);
    if (!digest) {
        return failure_of(digest.error());
    }
    std::string out;
    out.reserve(64);
    for (std::uint8_t byte : digest.value()) {
        out += HEX[byte >> 4];
        out += HEX[byte & 15];
    }
    return out;
}

Result<std::string> make_password_value(std::string_view password, std::uint32_t iterations) {
    const auto salt = platform::strong_random_bytes(SALT_BYTES);
    if (!salt) {
        return failure_of(salt.error());
    }
    const auto digest = platform::pbkdf2_sha256(password, salt.value(), iterations, DIGEST_BYTES);
    if (!digest) {
        return failure_of(digest.error());
    }
    return std::string(PBKDF2_PREFIX) + "$" + std::to_string(iterations) + "$" + base64_encode(salt.value()) +
           "$" + base64_encode(digest.value());
}

bool verify_password(std::string_view password, std::string_view stored_value) {
    if (is_legacy_digest(stored_value)) {
        const auto digest = sha256_hex(password);
        return digest && constant_time_equals(digest.value(), stored_value);
    }
    return verify_pbkdf2(password, stored_value);
}

std::optional<std::string> renewed_password_value(std::string_view password, std::string_view stored_value,
                                                  std::uint32_t iterations) {
    if (!is_legacy_digest(stored_value) || !verify_password(password, stored_value)) {
        return std::nullopt;
    }
    auto renewed = make_password_value(password, iterations);
    if (!renewed) {
        return std::nullopt;
    }
    return std::move(renewed).value();
}

bool store_renewed_password_value(platform::UserRegistry& registry, std::string& in_memory,
                                  const std::string& renewed_value, const ConsoleSink& console) {
    if (!_save_password_hash_to_registry(registry, renewed_value, console)) {
        return false;
    }
    in_memory = renewed_value;
    return true;
}

}  // namespace core
