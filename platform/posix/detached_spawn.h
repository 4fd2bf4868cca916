#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform::posix {

// Starts `program` (a path; no PATH lookup) with `arguments` as argv[1...] in a new session, not as our
// child: an intermediate child starts it and ends at once, so nothing is left to wait for. With
// `directory`, the program starts there. Succeeds once the program is running; otherwise fails with the
// errno of the step that failed (fork, setsid, chdir or exec).
Status spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::optional<std::filesystem::path>& directory);

// The executable file that `name` names on $PATH (names holding a '/' are not looked up), or nothing.
std::optional<std::filesystem::path> find_on_path(const std::string& name);

}  // namespace platform::posix
