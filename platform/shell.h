#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Opens a file, program, document or folder as the Windows shell does (ShellExecuteW with the verb
// "open" and SW_SHOWNORMAL). The result follows ShellExecuteW: greater than 32 on success, otherwise an
// error code (2 file not found, 3 path not found, 5 access denied, 31 no program to open it, ...).
// Linux: an executable is started directly, anything else is handed to xdg-open, mapped onto the same codes.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual std::intptr_t open(const std::string& file, const std::optional<std::string>& parameters,
                               const std::optional<std::string>& directory) = 0;
};

Shell& system_shell();

}  // namespace platform
