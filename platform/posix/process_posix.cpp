#include "platform/process.h"

#include <cstring>

#include "platform/posix/detached_spawn.h"

namespace platform {
namespace {

class PosixProcessLauncher final : public ProcessLauncher {
public:
    bool start_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        std::string& error) override {
        const int result = posix::spawn_detached(program, arguments, std::nullopt);
        if (result != 0) {
            error = std::strerror(result);
            return false;
        }
        return true;
    }
};

}  // namespace

ProcessLauncher& system_process_launcher() {
    static PosixProcessLauncher launcher;
    return launcher;
}

}  // namespace platform
