#include "core/settings/notice_settings.h"

#include <algorithm>

#include "core/common/json_input.h"
#include "core/settings/json_values.h"
#include "platform/files.h"

namespace core {

std::string notice_settings_text(const NoticeSettings& settings) {
    std::string text = "{\"version\": 1, \"enabled\": ";
    text += settings.enabled ? "true" : "false";
    text += ", \"lead_minutes\": [";
    for (std::size_t i = 0; i < settings.lead_minutes.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(settings.lead_minutes[i]);
    }
    return text + "]}";
}

Result<NoticeSettings> parse_notice_settings(std::string_view text) {
    const auto document = parse_json_input(text);
    if (!document) {
        return Failure{document.error().message};
    }
    const Json& root = document.value();
    if (!root.is_object()) {
        return Failure{"the document is not a JSON object"};
    }
    if (!is_document_of_version(root, 1)) {
        return Failure{"'version' is not 1"};
    }
    const auto enabled = root.find("enabled");
    if (enabled == root.end() || !enabled->is_boolean()) {
        return Failure{"'enabled' must be a boolean"};
    }
    const auto leads = root.find("lead_minutes");
    if (leads == root.end() || !leads->is_array() || leads->size() > NOTICE_LEADS_MAX) {
        return Failure{"'lead_minutes' must be a list of up to three numbers"};
    }
    NoticeSettings settings{.enabled = enabled->get<bool>(), .lead_minutes = {}};
    for (const Json& lead : *leads) {
        if (!lead.is_number_integer() || lead.get<std::int64_t>() < NOTICE_LEAD_MINUTES_MIN ||
            lead.get<std::int64_t>() > NOTICE_LEAD_MINUTES_MAX) {
            return Failure{"every lead time must be a whole number of minutes from 1 to 60"};
        }
        const int minutes = lead.get<int>();
        if (std::find(settings.lead_minutes.begin(), settings.lead_minutes.end(), minutes) !=
            settings.lead_minutes.end()) {
            return Failure{"a lead time is given twice"};
        }
        settings.lead_minutes.push_back(minutes);
    }
    std::sort(settings.lead_minutes.begin(), settings.lead_minutes.end(), std::greater<>());
    return settings;
}

const NoticeSettings& NoticeSettingsLoader::load(const std::filesystem::path& file) {
    auto bytes = platform::read_file(file, NOTICES_FILE_MAX_BYTES);
    std::string line;
    if (!bytes) {
        last_bytes_.reset();
        settings_ = {};
        std::error_code error;
        line = std::filesystem::exists(file, error)
                   ? "Notices off: the notices file cannot be read: " + bytes.error().text
                   : "Notices off: no notices file.";
    } else if (bytes.value() == last_bytes_) {
        return settings_;
    } else {
        auto parsed = parse_notice_settings(bytes.value());
        settings_ = parsed ? parsed.value() : NoticeSettings{};
        last_bytes_ = std::move(bytes).value();
        if (!parsed) {
            line = "Notices off: the notices file is malformed: " + parsed.error().message;
        } else if (!settings_.enabled || settings_.lead_minutes.empty()) {
            line = "Notices off.";
        } else {
            line = "Notices on:";
            for (std::size_t i = 0; i < settings_.lead_minutes.size(); ++i) {
                line += (i == 0 ? " " : ", ") + std::to_string(settings_.lead_minutes[i]);
            }
            line += " min ahead.";
        }
    }
    // A missing file is the usual state of a machine without notices: only a change is said.
    if (line != last_line_ && !(line == "Notices off: no notices file." && !last_line_)) {
        console_(line);
    }
    last_line_ = line;
    return settings_;
}

}  // namespace core
