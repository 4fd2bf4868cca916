/*
 * Keeps the administrator override in memory and in a small JSON file in the config folder. load
 * restores it at start-up and deletes a file that has expired or runs longer than its mode allows.
 * set puts the override in memory before writing the file. check, asked on each look, reports a
 * running override and clears a finished one. forget drops only the in-memory end and mode, while
 * clear also removes the file.
 */
#include "core/monitor/admin_override_store.h"

#include <system_error>

#include "core/common/json_input.h"
#include "core/monitor/admin_override_messages.h"
#include "platform/files.h"

namespace core {
namespace {

std::string text_of(const Json& value) {
    // A value that is not a string goes on as its JSON text instead of making get throw.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string admin_override_file_text(LocalDateTime end, std::string_view mode) {
    std::string until = format_date_time(end);  // "%Y-%m-%d %H:%M:%S", cut to the second
    // Index 10 is the space between date and time, so the stored text reads "YYYY-MM-DDThh:mm:ss".
    until[10] = 'T';
    const nlohmann::ordered_json document{{"version", 1}, {"mode", std::string(mode)}, {"until", until}};
    // With the replace handler, invalid UTF-8 in `mode` is substituted rather than thrown. The
    // false argument leaves non-ASCII text unescaped.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

LocalDateTime latest_override_end(LocalDateTime now, std::string_view mode) {
    // Only this exact mode gets the midnight bound; any other text, including an unknown mode read
    // from the file, gets the 6-hour bound.
    if (mode == OVERRIDE_MODE_UNTIL_MIDNIGHT) {
        return next_midnight(now);
    }
    return now + LONGEST_TIMED_OVERRIDE;
}

AdminOverrideStore::AdminOverrideStore(const DataFolder& data_folder, ConsoleSink console)
    : data_folder_(data_folder), console_(or_silent(std::move(console))) {}

std::filesystem::path AdminOverrideStore::file_path() const {
    return data_folder_.get_config_path(ADMIN_OVERRIDE_FILE);
}

void AdminOverrideStore::forget() {
    until_.reset();
    mode_.reset();
}

bool AdminOverrideStore::load(LocalDateTime now) {
    // Forgetting first means that every false return leaves no override in memory.
    forget();
    const auto text = platform::read_file(file_path(), ADMIN_OVERRIDE_FILE_MAX_BYTES);
    if (!text) {
        return false;
    }
    const auto document = parse_json_input(text.value());
    if (!document || !document.value().is_object()) {
        return false;
    }
    const Json& object = document.value();
    const auto until_value = object.find("until");
    const std::string until_text = until_value == object.end() ? "" : text_of(*until_value);
    const auto end = parse_local_date_time(until_text);
    if (!end) {
        return false;
    }
    // The end is exclusive, so an end equal to `now` is already over.
    if (*end <= now) {
        clear();
        return false;
    }
    const auto mode_value = object.find("mode");
    // A file without a mode counts as timed. For example, at 10:00 an until of 17:00 exceeds
    // 16:00, so the file is cleared.
    std::string mode = mode_value == object.end() ? std::string(OVERRIDE_MODE_TIMED) : text_of(*mode_value);
    if (*end > latest_override_end(now, mode)) {
        // No menu grants this much: the file was written by other hands, or the clock was set back.
        console_("Admin override until " + until_text + " ends later than any override can; clearing it.");
        clear();
        return false;
    }
    until_ = end;
    mode_ = std::move(mode);
    return true;
}

bool AdminOverrideStore::set(LocalDateTime end, std::string_view mode) {
    // In force from here on, even when the file cannot be written.
    until_ = end;
    mode_ = std::string(mode);
    // A failed write returns false, yet the override stays in force in memory.
    if (auto written = platform::write_file_replacing(file_path(), admin_override_file_text(end, mode));
        !written) {
        console_("Failed to save admin override: " + written.error().text);
        return false;
    }
    return true;
}

void AdminOverrideStore::clear() {
    forget();
    std::error_code error;
    std::filesystem::remove(file_path(), error);
    // A file that is already gone is not reported, so clearing without an override stays quiet.
    if (error && error != std::errc::no_such_file_or_directory) {
        console_("Failed to clear admin override: " + error.message());
    }
}

OverrideCheck AdminOverrideStore::check(LocalDateTime now) {
    if (!until_) {
        return {};
    }
    if (now < *until_) {
        return {.active = true, .until = until_, .ended_at = std::nullopt};
    }
    // The end is copied before clear, because clear resets until_.
    const LocalDateTime end = *until_;
    clear();
    return {.active = false, .until = std::nullopt, .ended_at = end};
}

}  // namespace core
