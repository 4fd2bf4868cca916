#include "platform/user_profile.h"

namespace platform {

std::optional<std::string> user_profile_folder(const Environment& environment) {
    if (auto profile = environment.get("USERPROFILE")) {
        return profile;
    }
    const auto home_path = environment.get("HOMEPATH");
    if (!home_path) {
        return std::nullopt;
    }
    return environment.get("HOMEDRIVE").value_or("") + *home_path;
}

std::optional<std::string> user_name(const Environment& environment) {
    return environment.get("USERNAME");
}

}  // namespace platform
