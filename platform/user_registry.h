#pragma once

#include <optional>
#include <string>

namespace platform {

// Text values of the current user's registry (HKEY_CURRENT_USER, REG_SZ). Linux keeps them in a small
// key/value file under the XDG config home (mode 0600), replaced in one step on every write.
// `key` is a registry path below HKEY_CURRENT_USER such as "Software\\RavikApp".
class UserRegistry {
public:
    virtual ~UserRegistry() = default;
    // The value, or nothing when the key or value is missing or cannot be read (reason in `error`).
    virtual std::optional<std::string> read_string(const std::string& key, const std::string& name,
                                                   std::string& error) = 0;
    // Creates the key when missing and sets the value. False with the system's error text on failure.
    virtual bool write_string(const std::string& key, const std::string& name, const std::string& value,
                              std::string& error) = 0;
    // Removes the value; true when it is gone afterwards (also when it never existed).
    virtual bool delete_value(const std::string& key, const std::string& name, std::string& error) = 0;
};

UserRegistry& system_user_registry();

}  // namespace platform
