#include "platform/process.h"

#include "platform/posix/detached_spawn.h"

namespace platform {
namespace {

class PosixProcessLauncher final : public ProcessLauncher {
  public:
    Status start_detached(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) override {
        return posix::spawn_detached(program, arguments, std::nullopt);
    }
};

}  // namespace

ProcessLauncher& system_process_launcher() {
    static PosixProcessLauncher launcher;
    return launcher;
}

}  // namespace platform
