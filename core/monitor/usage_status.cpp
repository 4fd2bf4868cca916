#include "core/monitor/usage_status.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/monitor/usage_ledger.h"
#include "core/settings/json_values.h"

namespace core {

std::int64_t read_usage_seconds(const std::filesystem::path& usage_file, std::string_view date) {
    const OrderedJson dates = read_usage_dates(usage_file);
    const auto value = dates.find(std::string(date));
    if (value == dates.end()) {
        return 0;
    }
    return std::max<std::int64_t>(to_whole_number(Json(*value)).value_or(0), 0);
}

std::string available_time_status_text(std::int64_t used_seconds, bool allowance_on,
                                       std::string_view minutes_text) {
    const std::string used = std::to_string(std::max<std::int64_t>(used_seconds, 0) / 60);
    if (!allowance_on) {
        return used + "分（上限なし）";
    }
    return used + "分／" + std::to_string(allowance_minutes_of_entry(minutes_text)) + "分";
}

}  // namespace core
