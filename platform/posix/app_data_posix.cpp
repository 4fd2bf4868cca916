#include "platform/app_data.h"

namespace platform {
namespace {

std::optional<std::string> non_empty(const Environment& environment, const char* name) {
    auto value = environment.get(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::filesystem::path> local_app_data_folder(const Environment& environment) {
    if (auto value = non_empty(environment, "LOCALAPPDATA")) {
        return std::filesystem::path(*value);
    }
    if (auto value = non_empty(environment, "XDG_DATA_HOME")) {
        return std::filesystem::path(*value);
    }
    if (auto home = non_empty(environment, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share";
    }
    return std::nullopt;
}

}  // namespace platform
