// The system actions of the monitor's test twin: each request is appended as one line ("lock_workstation",
// "sleep", "shut_down") to the file STAND_IN_LOG names, and reported as done.

#include <fstream>
#include <string>

#include "monitor/monitor_actions.h"
#include "platform/environment.h"
#include "platform/paths.h"

namespace {

class StandInActions final : public platform::SystemActions {
  public:
    bool available() const override { return true; }
    platform::CommandResult lock_workstation() override { return record("lock_workstation"); }
    platform::CommandResult sleep() override { return record("sleep"); }
    platform::CommandResult shut_down() override { return record("shut_down"); }

  private:
    static platform::CommandResult record(const std::string& action) {
        const auto log = platform::system_environment().get("STAND_IN_LOG");
        if (log) {
            std::ofstream(platform::path_from_utf8(*log), std::ios::app) << action << '\n';
        }
        return {};
    }
};

}  // namespace

namespace monitor {

platform::SystemActions& monitor_system_actions() {
    static StandInActions actions;
    return actions;
}

}  // namespace monitor
