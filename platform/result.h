#pragma once

// One error convention per layer.
//
// platform: every call that can fail returns a Result: success with the call's value, or the SystemError the
// system reported, its error code and its text (the text is what users and console lines see). A call without
// a value returns a Status. Shell::open (ShellExecute result codes) and FileByteLock::acquire
// (FileLockResult) answer with result values of their own.
//
// core: an operation whose failure the caller shows to the user returns the same template with the message
// to show as its error side (core::Result, core/common/result.h); a reader of a file returns a status value
// (read, missing, unreadable with the reason, failed part-way).
//
// Exceptions are left for what no caller can go on from: memory exhausted, or a Result's value taken when it
// holds an error.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// A failure as the system reports it: errno, GetLastError, an LSTATUS or NTSTATUS, or a command's exit
// status, with the text that describes it.
struct SystemError {
    std::uint32_t code = 0;
    std::string text;
};

// Success with a value, or an error. `E` is SystemError in the platform layer.
template <class T, class E = SystemError>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // The value of a success; throws std::bad_variant_access for an error. Taken from a temporary, the value
    // is moved out, so that `for (auto x : f().value())` holds no reference into the destroyed Result.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T value() && { return std::get<0>(std::move(state_)); }

    // The value of a success, else `fallback`.
    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // The error of a failure; throws std::bad_variant_access for a success.
    const E& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, E> state_;
};

// Success without a value, or an error. A default-constructed one is a success.
template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool ok() const noexcept { return !error_.has_value(); }
    explicit operator bool() const noexcept { return ok(); }

    // The error of a failure; throws std::bad_optional_access for a success.
    const E& error() const { return error_.value(); }

  private:
    std::optional<E> error_;
};

using Status = Result<void>;

}  // namespace platform
