/*
 * Writes the monitor's own state as one-line JSON and reads it back strictly, then uses it at
 * start to judge how the previous run ended by comparing the stored boot and session identities
 * with the current ones. monitor_state_text writes the shape that parse_monitor_state accepts.
 * read_monitor_state and write_monitor_state wrap that pair with the size limit and the replacing
 * write. judge_start receives what read_monitor_state returned, so a missing or malformed file
 * reaches it as no state and is judged unknown.
 */
#include "core/records/monitor_state.h"

#include "core/common/json_input.h"
#include "core/records/record_time.h"

namespace core {
namespace {

std::optional<std::string> identity_of(const Json& root, const char* key) {
    const auto value = root.find(key);
    // An identity that is not a string, or is longer than MONITOR_IDENTITY_MAX_BYTES, is refused
    // rather than cut. Because parse_monitor_state rejects the whole state when either identity is
    // none, this refusal makes the entire file read as no state.
    if (value == root.end() || !value->is_string() ||
        value->get_ref<const std::string&>().size() > MONITOR_IDENTITY_MAX_BYTES) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace

std::string monitor_state_text(const MonitorState& state) {
    // The identities and the formatted time go through json_string_text. clean_stop is written as
    // a bare literal, matching the is_boolean check in parse_monitor_state.
    return "{\"version\": 1, \"boot\": " + json_string_text(state.boot) +
           ", \"session\": " + json_string_text(state.session) +
           ", \"alive_at\": " + json_string_text(format_record_time(state.alive_at)) +
           ", \"clean_stop\": " + (state.clean_stop ? "true" : "false") + "}";
}

std::optional<MonitorState> parse_monitor_state(std::string_view text) {
    const auto document = parse_json_input(text);
    if (!document || !is_document_of_version(document.value(), 1)) {
        return std::nullopt;
    }
    const Json& root = document.value();
    auto boot = identity_of(root, "boot");
    auto session = identity_of(root, "session");
    const auto alive_at = root.find("alive_at");
    const auto clean_stop = root.find("clean_stop");
    if (!boot || !session || alive_at == root.end() || !alive_at->is_string() || clean_stop == root.end() ||
        !clean_stop->is_boolean()) {
        return std::nullopt;
    }
    // alive_at must be in the exact record form with 'T'. A time written with a space, or with a
    // fraction, gives no state at all.
    const auto moment = parse_record_time(alive_at->get_ref<const std::string&>());
    if (!moment) {
        return std::nullopt;
    }
    return MonitorState{.boot = std::move(*boot),
                        .session = std::move(*session),
                        .alive_at = *moment,
                        .clean_stop = clean_stop->get<bool>()};
}

std::optional<MonitorState> read_monitor_state(const std::filesystem::path& file) {
    const auto text = platform::read_file(file, MONITOR_STATE_MAX_BYTES);
    return text ? parse_monitor_state(text.value()) : std::nullopt;
}

platform::Status write_monitor_state(const std::filesystem::path& file, const MonitorState& state,
                                     platform::FileFlush flush) {
    return platform::write_file_replacing(file, monitor_state_text(state), platform::FileAccess::usual,
                                          flush);
}

StartJudgement judge_start(const std::optional<MonitorState>& previous, const std::string& boot,
                           const std::string& session, LocalDateTime now) {
    if (!previous) {
        return {.previous = PreviousRun::unknown, .event = std::nullopt};
    }
    if (previous->clean_stop) {
        return {.previous = PreviousRun::stopped_cleanly, .event = std::nullopt};
    }
    // An empty current identity never matches, even when the stored one is also empty. For
    // example, boot "" against a stored boot "" still falls through to ended_unclean.
    const bool known = !boot.empty() && !session.empty();
    if (known && previous->boot == boot && previous->session == session) {
        return {.previous = PreviousRun::ended_in_session,
                .event = monitor_ended_in_session_event(now, previous->alive_at, now)};
    }
    return {.previous = PreviousRun::ended_unclean,
            .event = monitor_ended_unclean_event(now, previous->alive_at)};
}

}  // namespace core
