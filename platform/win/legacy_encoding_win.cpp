#include <windows.h>

#include "platform/legacy_encoding.h"
#include "platform/win/win_text.h"

namespace platform {

// Windows knows Shift_JIS only as code page 932; a plain Shift_JIS file is a code page 932 file.
Result<std::string> decode_legacy(std::string_view bytes, LegacyEncoding encoding) {
    const char* name = encoding == LegacyEncoding::cp932 ? "cp932" : "shift_jis";
    if (bytes.empty()) {
        return std::string();
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return SystemError{ERROR_ARITHMETIC_OVERFLOW, std::string("'") + name + "' codec: input too large"};
    }
    const int length = static_cast<int>(bytes.size());
    const int wide_length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (wide_length <= 0) {
        const DWORD error = GetLastError();
        return SystemError{error, std::string("'") + name +
                                      "' codec can't decode the bytes: " + win::system_error_text(error)};
    }
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), wide_length);
    return win::to_utf8(wide);
}

}  // namespace platform
