#include "platform/system_functions.h"

namespace platform {

// The Linux stand-ins are commands found at the time they run; there is nothing to bind in advance.
Status bind_system_functions() {
    return {};
}

}  // namespace platform
