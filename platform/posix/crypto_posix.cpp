#include "platform/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform {
namespace {

// The library's own error code, when it left one.
SystemError openssl_error(const char* text) {
    return {static_cast<std::uint32_t>(ERR_get_error()), text};
}

}  // namespace

Result<std::vector<std::uint8_t>> strong_random_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const int chunk = static_cast<int>(std::min<std::size_t>(count - done, INT_MAX));
        if (RAND_bytes(bytes.data() + done, chunk) != 1) {
            return openssl_error("RAND_bytes failed");
        }
        done += static_cast<std::size_t>(chunk);
    }
    return bytes;
}

Result<Sha256Digest> sha256(std::string_view data) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        return openssl_error("SHA-256 failed");
    }
    return digest;
}

Result<std::vector<std::uint8_t>> pbkdf2_sha256(std::string_view password,
                                                const std::vector<std::uint8_t>& salt,
                                                std::uint32_t iterations, std::size_t length) {
    if (iterations == 0) {
        return SystemError{EINVAL, "PBKDF2 needs at least one iteration"};
    }
    if (iterations > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX) {
        return SystemError{EOVERFLOW, "PBKDF2 input too large"};
    }
    std::vector<std::uint8_t> key(length);
    if (length == 0) {
        return key;
    }
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(length), key.data()) != 1) {
        return openssl_error("PKCS5_PBKDF2_HMAC failed");
    }
    return key;
}

}  // namespace platform
