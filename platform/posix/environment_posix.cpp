#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

class PosixEnvironment final : public Environment {
  public:
    std::optional<std::string> get(const std::string& name) const override {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    }

    std::vector<std::pair<std::string, std::string>> all() const override {
        std::vector<std::pair<std::string, std::string>> result;
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
            const char* equals = std::strchr(*entry, '=');
            if (equals == nullptr) {
                continue;
            }
            result.emplace_back(std::string(*entry, static_cast<std::size_t>(equals - *entry)),
                                std::string(equals + 1));
        }
        return result;
    }
};

}  // namespace

Environment& system_environment() {
    static PosixEnvironment environment;
    return environment;
}

}  // namespace platform
