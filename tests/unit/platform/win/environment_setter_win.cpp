#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "test_support.h"

namespace platform_tests {

bool set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
    // "NAME=" removes the variable, so the C runtime has no way to set an empty value.
    if (value && value->empty()) {
        return false;
    }
    const std::wstring assignment =
        platform::path_from_utf8(name + "=" + (value ? *value : std::string())).native();
    // The C runtime passes the change on to the process environment block (SetEnvironmentVariableW).
    return ::_wputenv(assignment.c_str()) == 0;
}

}  // namespace platform_tests
