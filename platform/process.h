#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts programs that outlive the caller: detached, in a new process group (Windows: DETACHED_PROCESS and
// CREATE_NEW_PROCESS_GROUP; Linux: a new session), never waited for.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // True when the process was created; otherwise false with the system's error text in `error`.
    virtual bool start_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                std::string& error) = 0;
};

ProcessLauncher& system_process_launcher();

}  // namespace platform
