#include "platform/crypto.h"

#include <dlfcn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {
namespace {

// The system's OpenSSL library, opened the first time a digest is asked for: the monitor needs it only when
// the administrator's password is checked, so an idle monitor does not carry the library's memory.
struct Crypto {
    decltype(&::EVP_Digest) digest = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    decltype(&::PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&::ERR_get_error) last_error = nullptr;
    std::string failure;  // why the library cannot be used; empty when it can
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Crypto& crypto() {
    static const Crypto loaded = [] {
        Crypto c;
        void* library = nullptr;
        for (const char* name : {"libcrypto.so.3", "libcrypto.so"}) {
            library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (library != nullptr) {
                break;
            }
        }
        if (library == nullptr) {
            const char* reason = dlerror();
            c.failure =
                std::string("the OpenSSL library cannot be opened: ") + (reason != nullptr ? reason : "");
            return c;
        }
        if (!find(library, "EVP_Digest", c.digest) || !find(library, "EVP_sha256", c.sha256) ||
            !find(library, "PKCS5_PBKDF2_HMAC", c.pbkdf2) || !find(library, "ERR_get_error", c.last_error)) {
            c.failure = "the OpenSSL library lacks a function it should have";
        }
        return c;
    }();
    return loaded;
}

// The library's own error code, when it left one.
SystemError openssl_error(const char* text) {
    return {static_cast<std::uint32_t>(crypto().last_error()), text};
}

}  // namespace

Result<std::vector<std::uint8_t>> strong_random_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(bytes.data() + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError{static_cast<std::uint32_t>(errno),
                               std::string("getrandom failed: ") + std::strerror(errno)};
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

Result<Sha256Digest> sha256(std::string_view data) {
    const Crypto& c = crypto();
    if (!c.failure.empty()) {
        return SystemError{ENOSYS, c.failure};
    }
    Sha256Digest digest{};
    unsigned int length = 0;
    if (c.digest(data.data(), data.size(), digest.data(), &length, c.sha256(), nullptr) != 1 ||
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
    const Crypto& c = crypto();
    if (!c.failure.empty()) {
        return SystemError{ENOSYS, c.failure};
    }
    if (c.pbkdf2(password.data(), static_cast<int>(password.size()), salt.data(),
                 static_cast<int>(salt.size()), static_cast<int>(iterations), c.sha256(),
                 static_cast<int>(length), key.data()) != 1) {
        return openssl_error("PKCS5_PBKDF2_HMAC failed");
    }
    return key;
}

}  // namespace platform
