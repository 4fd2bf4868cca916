#pragma once

// What the fuzz targets share: a property check that stops the run with a message libFuzzer keeps beside
// the crash file, a guard that turns an exception escaping a reader into such a stop, one scratch folder
// per process for readers that only take a path, and the split of one input into several texts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/core/temp_folder.h"

namespace fuzz {

// Stops the run: a property does not hold.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "\n== property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    __builtin_trap();
}

inline void check(bool holds, std::string_view what) {
    if (!holds) {
        fail(what);
    }
}

// The text with every byte outside printable ASCII as \xNN, for messages.
inline std::string visible(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    return shown;
}

inline void check_equal(std::string_view actual, std::string_view expected, std::string_view what) {
    if (actual != expected) {
        fail(std::string(what) + "\n   got: \"" + visible(actual) + "\"\n  want: \"" + visible(expected) +
             "\"");
    }
}

// Runs `body`; an exception that escapes it is a fault of the code under test, whose boundary it crossed.
template <class Body>
void guard(std::string_view boundary, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        fail(std::string(boundary) + " let an exception through: " + error.what());
    } catch (...) {
        fail(std::string(boundary) + " let an exception of unknown type through");
    }
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its NUL bytes into exactly `count` texts (missing ones are empty, the last takes the
// rest).
inline std::vector<std::string_view> split_input(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const auto end = input.find('\0');
        if (end == std::string_view::npos) {
            break;
        }
        parts.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

// A folder of this process, reused by every input and removed when the process ends.
inline const test_support::TempFolder& scratch_folder() {
    static const test_support::TempFolder folder;
    return folder;
}

// Writes exactly these bytes to `path` (created or truncated).
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    check(!stream.fail(), "the scratch file could be written");
}

}  // namespace fuzz
