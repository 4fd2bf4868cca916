#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name of one of the programs: "Ravik.exe" on Windows, "Ravik" on Linux.
std::string executable_file_name(std::string_view program);

}  // namespace platform
