#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// Replaces `target` by `source` in one step (both in the same folder).
Status replace_file(const std::filesystem::path& source, const std::filesystem::path& target);

// The whole content of a regular file. Fails when the file cannot be opened or read or is no regular file
// (a folder, pipe or device).
Result<std::string> read_file(const std::filesystem::path& path);

// Writes `content` to `path` in place (created or truncated).
Status write_file(const std::filesystem::path& path, std::string_view content);

// Writes `content` to `<path>.tmp`, then replaces `path` with it in one step.
Status write_file_replacing(const std::filesystem::path& path, std::string_view content);

}  // namespace platform
