#pragma once

#include <functional>
#include <string_view>

namespace core {

// Where a program's English diagnostic lines go (standard output in production, a list in tests).
using ConsoleSink = std::function<void(std::string_view)>;

// The sink itself, or one that drops every line when none is given, so that a holder can always call it.
inline ConsoleSink or_silent(ConsoleSink sink) {
    if (sink) {
        return sink;
    }
    return [](std::string_view) {};
}

}  // namespace core
