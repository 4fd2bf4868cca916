#include "platform/crypto.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <limits>

#include "platform/win/win_text.h"

namespace platform {
namespace {

bool succeeded(NTSTATUS status) {
    return status >= 0;
}

SystemError status_error(NTSTATUS status, const char* what) {
    return {static_cast<std::uint32_t>(status),
            std::string(what) + " failed with status " + win::status_text(status)};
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

    Result<BCRYPT_ALG_HANDLE> get() const {
        if (!succeeded(status_)) {
            return status_error(status_, "BCryptOpenAlgorithmProvider");
        }
        return handle_;
    }

  private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
    NTSTATUS status_ = 0;
};

Result<BCRYPT_ALG_HANDLE> sha256_provider() {
    static const AlgorithmProvider provider(BCRYPT_SHA256_ALGORITHM, 0);
    return provider.get();
}

Result<BCRYPT_ALG_HANDLE> hmac_sha256_provider() {
    static const AlgorithmProvider provider(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    return provider.get();
}

bool fits_in_ulong(std::size_t size) {
    return size <= std::numeric_limits<ULONG>::max();
}

// The most one CNG call is given at a time.
constexpr std::size_t CHUNK = std::size_t{1} << 30;

// CNG refuses a null buffer even with a zero length on some versions; an empty input points here.
UCHAR empty_input = 0;

PUCHAR input_bytes(const void* data, std::size_t size) {
    return size == 0 ? &empty_input : static_cast<PUCHAR>(const_cast<void*>(data));
}

}  // namespace

Result<std::vector<std::uint8_t>> strong_random_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const auto chunk = static_cast<ULONG>(std::min(count - done, CHUNK));
        const NTSTATUS status =
            ::BCryptGenRandom(nullptr, bytes.data() + done, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (!succeeded(status)) {
            return status_error(status, "BCryptGenRandom");
        }
        done += chunk;
    }
    return bytes;
}

Result<Sha256Digest> sha256(std::string_view data) {
    const auto provider = sha256_provider();
    if (!provider) {
        return provider.error();
    }
    Sha256Digest digest{};
    BCRYPT_HASH_HANDLE hash = nullptr;
    NTSTATUS status = ::BCryptCreateHash(provider.value(), &hash, nullptr, 0, nullptr, 0, 0);
    if (!succeeded(status)) {
        return status_error(status, "BCryptCreateHash");
    }
    std::size_t done = 0;
    while (succeeded(status) && done < data.size()) {
        const auto chunk = static_cast<ULONG>(std::min(data.size() - done, CHUNK));
        status = ::BCryptHashData(hash, input_bytes(data.data() + done, chunk), chunk, 0);
        done += chunk;
    }
    if (succeeded(status)) {
        status = ::BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    }
    ::BCryptDestroyHash(hash);
    if (!succeeded(status)) {
        return status_error(status, "SHA-256");
    }
    return digest;
}

Result<std::vector<std::uint8_t>> pbkdf2_sha256(std::string_view password,
                                                const std::vector<std::uint8_t>& salt,
                                                std::uint32_t iterations, std::size_t length) {
    if (iterations == 0) {
        return SystemError{ERROR_INVALID_PARAMETER, "PBKDF2 needs at least one iteration"};
    }
    std::vector<std::uint8_t> key(length);
    if (length == 0) {
        return key;
    }
    if (!fits_in_ulong(password.size()) || !fits_in_ulong(salt.size()) || !fits_in_ulong(length)) {
        return SystemError{ERROR_INVALID_PARAMETER, "input too large for CNG"};
    }
    const auto provider = hmac_sha256_provider();
    if (!provider) {
        return provider.error();
    }
    const NTSTATUS status = ::BCryptDeriveKeyPBKDF2(
        provider.value(), input_bytes(password.data(), password.size()), static_cast<ULONG>(password.size()),
        input_bytes(salt.data(), salt.size()), static_cast<ULONG>(salt.size()), iterations, key.data(),
        static_cast<ULONG>(length), 0);
    if (!succeeded(status)) {
        return status_error(status, "BCryptDeriveKeyPBKDF2");
    }
    return key;
}

}  // namespace platform
