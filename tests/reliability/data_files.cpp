#include "data_files.h"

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
    return {settings_file(), usage_file(), override_file(), holiday_file(), token_file(), resume_flag()};
}

}  // namespace reliability
