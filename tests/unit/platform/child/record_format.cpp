#include "record_format.h"

namespace platform_tests {

std::string format_child_record(const ChildRecord& record) {
    std::string text = record.working_folder + '\n';
    for (const auto& argument : record.arguments) {
        text += argument;
        text += '\0';
    }
    return text;
}

std::optional<ChildRecord> parse_child_record(const std::string& text) {
    const auto line_end = text.find('\n');
    if (line_end == std::string::npos) {
        return std::nullopt;
    }
    ChildRecord record;
    record.working_folder = text.substr(0, line_end);
    std::size_t start = line_end + 1;
    while (start < text.size()) {
        const auto end = text.find('\0', start);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        record.arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return record;
}

}  // namespace platform_tests
