#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// Starts programs that outlive the caller: detached, in a new process group (Windows: DETACHED_PROCESS and
// CREATE_NEW_PROCESS_GROUP; Linux: a new session), never waited for.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Succeeds once the process has been created.
    virtual Status start_detached(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments) = 0;
};

ProcessLauncher& system_process_launcher();

}  // namespace platform
