#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/legacy_encoding.h"

namespace platform {
namespace {

const char* iconv_name(LegacyEncoding encoding) {
    return encoding == LegacyEncoding::cp932 ? "CP932" : "SHIFT_JIS";
}

}  // namespace

Result<std::string> decode_legacy(std::string_view bytes, LegacyEncoding encoding) {
    const char* name = iconv_name(encoding);
    iconv_t converter = iconv_open("UTF-8", name);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        const int error = errno;
        return SystemError{static_cast<std::uint32_t>(error),
                           std::string("'") + name + "' codec unavailable: " + std::strerror(error)};
    }
    std::string out;
    std::string input(bytes);
    char* in = input.data();
    std::size_t in_left = input.size();
    char buffer[4096];
    while (in_left > 0) {
        char* next = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t converted = iconv(converter, &in, &in_left, &next, &out_left);
        out.append(buffer, static_cast<std::size_t>(next - buffer));
        if (converted == static_cast<std::size_t>(-1) && errno != E2BIG) {
            const int error = errno;
            iconv_close(converter);
            const auto position = static_cast<std::size_t>(in - input.data());
            return SystemError{
                static_cast<std::uint32_t>(error),
                std::string("'") + name + "' codec can't decode byte at position " +
                    std::to_string(position) + ": " +
                    (error == EINVAL ? "incomplete multibyte sequence" : "illegal multibyte sequence")};
        }
    }
    iconv_close(converter);
    return out;
}

}  // namespace platform
