#pragma once

#include <optional>
#include <string>

#include "platform/environment.h"

namespace platform {

// The user's profile folder as the system names it in the environment: on Windows %USERPROFILE%, else
// %HOMEDRIVE% followed by %HOMEPATH%; on Linux $HOME. Nothing when none of them is set.
std::optional<std::string> user_profile_folder(const Environment& environment);

// The login name: %USERNAME% on Windows, $USER (else $LOGNAME) on Linux.
std::optional<std::string> user_name(const Environment& environment);

}  // namespace platform
