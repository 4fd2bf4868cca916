#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// The Japanese legacy encodings that files written on Windows may use.
enum class LegacyEncoding {
    cp932,      // Windows code page 932 (Shift_JIS with the NEC and IBM extensions)
    shift_jis,  // plain Shift_JIS
};

// The text of `bytes` in `encoding`, as UTF-8. Fails when some byte sequence is not a character of that
// encoding; the error names the encoding and the place.
Result<std::string> decode_legacy(std::string_view bytes, LegacyEncoding encoding);

}  // namespace platform
