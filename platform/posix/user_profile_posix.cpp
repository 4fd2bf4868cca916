#include "platform/user_profile.h"

namespace platform {

std::optional<std::string> user_profile_folder(const Environment& environment) {
    return environment.get("HOME");
}

std::optional<std::string> user_name(const Environment& environment) {
    if (auto user = environment.get("USER")) {
        return user;
    }
    return environment.get("LOGNAME");
}

}  // namespace platform
