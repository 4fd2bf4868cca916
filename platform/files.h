#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `target` by `source` in one step (both in the same folder). On failure gives false and the
// system's error text in `error`.
bool replace_file(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::string& error);

// The whole content of a regular file, or nothing when it cannot be opened or read or is no regular file
// (a folder, pipe or device), with the error text in `error`.
std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error);

// Writes `content` to `path` in place (created or truncated). False with the error text on failure.
bool write_file(const std::filesystem::path& path, std::string_view content, std::string& error);

// Writes `content` to `<path>.tmp`, then replaces `path` with it in one step.
bool write_file_replacing(const std::filesystem::path& path, std::string_view content, std::string& error);

}  // namespace platform
