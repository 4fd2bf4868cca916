#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Read access to the process environment. Values are UTF-8.
class Environment {
  public:
    virtual ~Environment() = default;
    // The value of the variable, or nothing when it is not set. Names are looked up as the system does
    // (case-insensitive on Windows, exact on Linux).
    virtual std::optional<std::string> get(const std::string& name) const = 0;
    // Every variable as (name, value), in the order the system lists them.
    virtual std::vector<std::pair<std::string, std::string>> all() const = 0;
};

Environment& system_environment();

}  // namespace platform
