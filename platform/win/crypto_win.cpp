#include "platform/crypto.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/win/win_text.h"

namespace platform {
namespace {

bool succeeded(NTSTATUS status) { return status >= 0; }

void check(NTSTATUS status, const char* what) {
    if (!succeeded(status)) {
        throw std::runtime_error(std::string(what) + " failed with status " + win::status_text(status));
    }
}

// An algorithm provider opened once and shared: CNG algorithm handles may be used from any thread.
class AlgorithmProvider {
public:
    AlgorithmProvider(const wchar_t* algorithm, ULONG flags) {
        status_ = ::BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags);
    }
    ~AlgorithmProvider() {
        if (succeeded(status_)) {
            ::BCryptCloseAlgorithmProvider(handle_, 0);
        }
    }
    AlgorithmProvider(const AlgorithmProvider&) = delete;
    AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;

    BCRYPT_ALG_HANDLE get() const {
        check(status_, "BCryptOpenAlgorithmProvider");
        return handle_;
    }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
    NTSTATUS status_ = 0;
};

BCRYPT_ALG_HANDLE sha256_provider() {
    static const AlgorithmProvider provider(BCRYPT_SHA256_ALGORITHM, 0);
    return provider.get();
}

BCRYPT_ALG_HANDLE hmac_sha256_provider() {
    static const AlgorithmProvider provider(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    return provider.get();
}

ULONG checked_size(std::size_t size) {
    if (size > std::numeric_limits<ULONG>::max()) {
        throw std::runtime_error("input too large for CNG");
    }
    return static_cast<ULONG>(size);
}

// CNG refuses a null buffer even with a zero length on some versions; an empty input points here.
UCHAR empty_input = 0;

PUCHAR input_bytes(const void* data, std::size_t size) {
    return size == 0 ? &empty_input : static_cast<PUCHAR>(const_cast<void*>(data));
}

}  // namespace

std::vector<std::uint8_t> strong_random_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const ULONG chunk = checked_size(std::min<std::size_t>(count - done, 1u << 30));
        check(::BCryptGenRandom(nullptr, bytes.data() + done, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              "BCryptGenRandom");
        done += chunk;
    }
    return bytes;
}

Sha256Digest sha256(std::string_view data) {
    Sha256Digest digest{};
    BCRYPT_HASH_HANDLE hash = nullptr;
    check(::BCryptCreateHash(sha256_provider(), &hash, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
    NTSTATUS status = 0;
    std::size_t done = 0;
    while (succeeded(status) && done < data.size()) {
        const ULONG chunk = checked_size(std::min<std::size_t>(data.size() - done, 1u << 30));
        status = ::BCryptHashData(hash, input_bytes(data.data() + done, chunk), chunk, 0);
        done += chunk;
    }
    if (succeeded(status)) {
        status = ::BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    }
    ::BCryptDestroyHash(hash);
    check(status, "SHA-256");
    return digest;
}

std::vector<std::uint8_t> pbkdf2_sha256(std::string_view password, const std::vector<std::uint8_t>& salt,
                                        std::uint32_t iterations, std::size_t length) {
    if (iterations == 0) {
        throw std::runtime_error("PBKDF2 needs at least one iteration");
    }
    std::vector<std::uint8_t> key(length);
    if (length == 0) {
        return key;
    }
    check(::BCryptDeriveKeyPBKDF2(hmac_sha256_provider(), input_bytes(password.data(), password.size()),
                                  checked_size(password.size()), input_bytes(salt.data(), salt.size()),
                                  checked_size(salt.size()), iterations, key.data(), checked_size(length), 0),
          "BCryptDeriveKeyPBKDF2");
    return key;
}

}  // namespace platform
