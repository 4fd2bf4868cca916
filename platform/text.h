#pragma once

#include <string_view>

namespace platform {

// Equal when the texts differ at most in the case of ASCII letters (as Windows compares names of
// environment variables and registry values).
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace platform
