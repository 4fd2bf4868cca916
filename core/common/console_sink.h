#pragma once

#include <functional>
#include <string_view>

namespace core {

// Where a program's English diagnostic lines go (standard output in production, a list in tests).
using ConsoleSink = std::function<void(std::string_view)>;

}  // namespace core
