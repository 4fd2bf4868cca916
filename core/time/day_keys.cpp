#include "core/time/day_keys.h"

namespace core {

std::optional<std::size_t> day_key_index(std::string_view key) {
    for (std::size_t i = 0; i < AVAILABLE_TIME_DAY_KEYS.size(); ++i) {
        if (AVAILABLE_TIME_DAY_KEYS[i] == key) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace core
