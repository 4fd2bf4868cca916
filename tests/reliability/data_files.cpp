#include "data_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data_file_support.h"

namespace reliability {

using namespace data_file_support;

std::string describe(const ReadBack& read) {
    static const char* const names[] = {"read", "missing", "unreadable", "nothing"};
    std::string text = names[static_cast<int>(read.outcome)];
    if (read.outcome == Outcome::read) {
        text += read.version ? " version " + std::to_string(*read.version) : " neither version";
    }
    if (!read.detail.empty()) {
        text += " (" + read.detail.substr(0, 300) + ")";
    }
    return text;
}

std::vector<DataFile> data_folder_files() {
    return {settings_file(), usage_file(), override_file(), notices_file(), history_file(),
            events_file(),   state_file(), holiday_file(),  token_file(),   resume_flag()};
}

std::vector<std::string> file_names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) {
        return names;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace reliability
