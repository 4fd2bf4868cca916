#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/settings/json_values.h"
#include "core/time/day_keys.h"

namespace core {

inline constexpr std::int64_t COUNTDOWN_SECONDS_DEFAULT = 15;
inline constexpr std::int64_t COUNTDOWN_SECONDS_MIN = 5;
inline constexpr std::int64_t COUNTDOWN_SECONDS_MAX = 300;
inline constexpr std::int64_t LOGIN_GRACE_SECONDS_DEFAULT = 60;
inline constexpr std::int64_t LOGIN_GRACE_SECONDS_MIN = 1;
inline constexpr std::int64_t LOGIN_GRACE_SECONDS_MAX = 300;
inline constexpr std::int64_t AVAILABLE_MINUTES_DEFAULT = 60;
inline constexpr std::int64_t AVAILABLE_MINUTES_MIN = 1;
inline constexpr std::int64_t AVAILABLE_MINUTES_MAX = 1439;

// What happens when a countdown ends.
struct LockAction {
    std::string action_type = "lock";  // "lock", "sleep", "shutdown" or "custom"; other texts do nothing
    std::string custom_target;
    std::string custom_arguments;

    bool operator==(const LockAction&) const = default;
};

using MinutesByDay = std::array<std::int64_t, DAY_KEY_COUNT>;
inline constexpr MinutesByDay DEFAULT_MINUTES_BY_DAY = {60, 60, 60, 60, 60, 60, 60, 60};

// One restriction window as the settings program writes it.
struct RuleRecord {
    Json id = -1;
    std::string name;
    bool active = true;
    std::string start_time = "00:00";
    std::string end_time = "00:00";
    std::array<bool, DAY_KEY_COUNT> days{};  // in document order
};

// The whole settings document, as written.
struct SettingsDocument {
    bool auto_start = true;
    std::string holiday_file;
    std::int64_t countdown_seconds = COUNTDOWN_SECONDS_DEFAULT;
    bool login_grace_enabled = false;
    std::int64_t login_grace_seconds = LOGIN_GRACE_SECONDS_DEFAULT;
    bool available_time_enabled = false;
    MinutesByDay minutes_by_day = DEFAULT_MINUTES_BY_DAY;
    LockAction lock_action;
    std::vector<RuleRecord> rules;
};

// The document's exact bytes: UTF-8 without byte-order mark, four-space indent, CR LF line ends, no final
// line break, non-ASCII text unescaped, keys in their fixed order.
std::string write_settings_document(const SettingsDocument& document);

// Writes the document to `<path>.tmp`, flushes it to the disk and replaces `path` with it in one step, so
// that a crash or power loss during the write never leaves a truncated document. Fails with the system's
// text; then the previous document is untouched. A document larger than SETTINGS_DOCUMENT_MAX_BYTES, which
// the readers would refuse, is not written: it fails with a Japanese message.
Result<> save_settings_document(const std::filesystem::path& path, const SettingsDocument& document);

// The largest settings document the readers take. A real one is a few kilobytes (some 350 bytes per rule):
// a megabyte holds thousands of rules, and anything larger is no document of ours.
inline constexpr std::uintmax_t SETTINGS_DOCUMENT_MAX_BYTES = 1024 * 1024;

// How a read of the settings document ended.
struct SettingsReadResult {
    enum class Status {
        missing,          // no document: nothing changed
        read,             // read to the end
        unreadable,       // the bytes cannot be read or are no JSON object within the limits: nothing changed
        failed_part_way,  // a value stopped the read: what was taken before it stays
    };
    Status status = Status::missing;
    std::string error;  // the reason, when unreadable or failed part-way

    bool read_to_end() const { return status == Status::read; }
    // Unreadable or failed part-way: either is reported as an error loading the settings.
    bool failed() const { return status == Status::unreadable || status == Status::failed_part_way; }
};

// The countdown length in use: the held value as a whole number clamped to 5..300, 15 when it is none.
std::int64_t countdown_seconds_in_use(const Json& held_value);

}  // namespace core
