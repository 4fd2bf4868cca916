/*
 * Reads a record file before a change, and sorts read errors into two kinds: those that must stop
 * the change, and those after which the file is rewritten from nothing.
 */
#include "core/records/record_file.h"

#include <cerrno>

#include "platform/files.h"

namespace core {
namespace {

// These errno codes are the passing conditions: access, I/O faults, handle and memory limits, and
// busy or interrupted states. Any other code, such as that of a missing file, makes the change
// start from an empty text.
bool may_pass(std::uint32_t code) {
    switch (code) {
        case EACCES:
        case EPERM:
        case EIO:
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case EBUSY:
        case EAGAIN:
        case EINTR:
            return true;
        default:
            return false;
    }
}

}  // namespace

platform::Result<std::string> record_text_to_change(const std::filesystem::path& file,
                                                    std::uintmax_t max_bytes) {
    auto text = platform::read_file(file, max_bytes);
    if (text) {
        return std::move(text).value();
    }
    if (may_pass(text.error().code)) {
        return text.error();
    }
    return std::string();
}

}  // namespace core
