#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform_tests {

// What the helper program writes when asked to record: the folder it ran in and the arguments it got.
struct ChildRecord {
    std::string working_folder;
    std::vector<std::string> arguments;
};

// The working folder, a line feed, then each argument followed by a NUL byte.
std::string format_child_record(const ChildRecord& record);
std::optional<ChildRecord> parse_child_record(const std::string& text);

}  // namespace platform_tests
