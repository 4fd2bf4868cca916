#include "platform/app_data.h"
#include "platform/paths.h"

namespace platform {

std::optional<std::filesystem::path> roaming_app_data_folder(const Environment& environment) {
    const auto value = environment.get("APPDATA");
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return path_from_utf8(*value);
}

}  // namespace platform
