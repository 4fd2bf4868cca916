#pragma once

#include <string>

#include "platform/result.h"

namespace core {

// Why an operation of core failed, in the words the caller shows to the user: Japanese where core words it
// itself, the system's text where it passes a platform failure on.
struct Failure {
    std::string message;
};

// An operation's success (with its value) or its Failure; the convention is written down in
// platform/result.h.
template <class T = void>
using Result = platform::Result<T, Failure>;

// A platform failure passed on with the system's text.
inline Failure failure_of(const platform::SystemError& error) {
    return {error.text};
}

}  // namespace core
