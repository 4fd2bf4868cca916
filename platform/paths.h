#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Paths are built from UTF-8 text and turned back into UTF-8, never through the ANSI code page.
std::filesystem::path path_from_utf8(std::string_view utf8);
std::string path_to_utf8(const std::filesystem::path& path);

// Full path of the running executable.
std::filesystem::path executable_path();

}  // namespace platform
