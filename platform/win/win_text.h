#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::win {

// UTF-8 <-> UTF-16 for the wide Windows functions. Invalid UTF-8 becomes U+FFFD rather than failing.
std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view wide);

// The system's text for an error code (GetLastError, LSTATUS), in UTF-8 without the trailing line end.
// Falls back to "error <code>" when the system has no text.
std::string system_error_text(std::uint32_t code);

// A Windows status code in its usual hexadecimal form, such as "0xC000000D".
std::string status_text(long status);

}  // namespace platform::win
