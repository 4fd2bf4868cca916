#include "monitor/monitor_actions.h"

namespace monitor {

platform::SystemActions& monitor_system_actions() {
    return platform::system_actions();
}

}  // namespace monitor
