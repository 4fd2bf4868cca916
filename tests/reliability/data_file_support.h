#pragma once

// Shared by the files that describe the data-folder files for the reliability tests: where each file lies,
// and how a reading is reported.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/time/local_time.h"
#include "data_files.h"
#include "platform/paths.h"

namespace reliability::data_file_support {

using Outcome = ReadBack::Outcome;
using core::LocalDateTime;
using core::make_local_date_time;

inline std::filesystem::path data_folder(const std::filesystem::path& root) {
    return root / "Mirevane";
}

inline std::filesystem::path in_data_folder(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::create_directories(data_folder(root));
    return data_folder(root) / platform::path_from_utf8(name);
}

inline std::optional<std::string> joined(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::nullopt;
    }
    std::string text;
    for (const auto& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

inline ReadBack read_as(std::optional<int> version, std::string detail = {}) {
    return {Outcome::read, version, std::move(detail)};
}

// The version among 0 and 1 for which `matches` holds.
template <typename Matches>
std::optional<int> version_where(Matches&& matches) {
    for (int version : {0, 1}) {
        if (matches(version)) {
            return version;
        }
    }
    return std::nullopt;
}

// One description per file kind (data_files_settings.cpp, data_files_notices.cpp, data_files_exchange.cpp).
DataFile settings_file();
DataFile usage_file();
DataFile override_file();
DataFile notices_file();
DataFile history_file();
DataFile events_file();
DataFile state_file();
DataFile holiday_file();
DataFile token_file();
DataFile resume_flag();

}  // namespace reliability::data_file_support
