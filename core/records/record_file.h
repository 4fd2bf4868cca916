#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace core {

// The text of a record file that a change (an event appended, dates merged) starts from. A missing file gives
// an empty text, and so does a file that is no file the programs write (beyond the readers' limit, a named
// pipe, a link to a device, a loop of links): the change then writes the file anew. A file that cannot be
// read at this moment (in use, no access, too many open files, a fault of the disk) fails the change, so
// that a passing error never costs the record its past.
platform::Result<std::string> record_text_to_change(const std::filesystem::path& file,
                                                    std::uintmax_t max_bytes);

}  // namespace core
