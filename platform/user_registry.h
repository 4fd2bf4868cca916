#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

// Text values of the current user's registry (HKEY_CURRENT_USER, REG_SZ). Linux keeps them in a small
// key/value file under the XDG config home (mode 0600), replaced in one step on every write.
// `key` is a registry path below HKEY_CURRENT_USER such as "Software\\RavikApp".
class UserRegistry {
  public:
    virtual ~UserRegistry() = default;
    // The value; fails when the key or value is missing or cannot be read.
    virtual Result<std::string> read_string(const std::string& key, const std::string& name) = 0;
    // Creates the key when missing and sets the value.
    virtual Status write_string(const std::string& key, const std::string& name,
                                const std::string& value) = 0;
    // Removes the value; succeeds when it is gone afterwards (also when it never existed).
    virtual Status delete_value(const std::string& key, const std::string& name) = 0;
    // Fails, with the reason, when no value can be read at all (the Linux stand-in's file is no regular
    // file, too large, or cannot be opened; no folder for it is known). A missing value is no failure.
    virtual Status usable() { return {}; }
};

UserRegistry& system_user_registry();

}  // namespace platform
