#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/console_sink.h"
#include "core/common/result.h"
#include "core/common/severity.h"
#include "platform/process.h"

namespace core {

inline constexpr std::string_view UNLOCK_AUTH_TOKEN_FILE = "ravik_unlock_auth.json";
inline constexpr std::string_view RESUME_FLAG_FILE = "ravik_resume_now.flag";
inline constexpr std::string_view FIRST_LAUNCH_FLAG_FILE = "first_launch_prompt.flag";
inline constexpr double UNLOCK_AUTH_TOKEN_TTL_SECONDS = 120.0;
inline constexpr std::string_view FROM_RAVIK_UNLOCK_OPTION = "--from-ravik-unlock";
inline constexpr std::string_view UNLOCK_TOKEN_OPTION = "--unlock-token";
// The name by which the monitor keeps a second one of the same logon session out; the settings program
// asks whether it is held to tell whether the monitor runs.
inline constexpr char MONITOR_MUTEX_NAME[] = "Local\\MirevaneApp_Mutex";

// A one-time unlock token: 32 bytes from the strong random source, URL-safe Base64 without padding. Fails
// with the system's text when the random source fails.
Result<std::string> make_unlock_token();

// The largest token file that is read: a real one is some 90 bytes. A larger one is refused unread (and
// deleted, as every token file that is read).
inline constexpr std::uintmax_t UNLOCK_AUTH_TOKEN_FILE_MAX_BYTES = 64 * 1024;

// Makes a token, writes the token file (one line: {"token": "...", "created_at": <epoch seconds>}) and
// returns the token. Fails with the system's text when the random source fails or the file cannot be
// written.
Result<std::string> create_unlock_auth_token(const std::filesystem::path& token_file,
                                             double now_epoch_seconds);

// Writes the token file for `token`, through `<token_file>.tmp` replacing it in one step, so that the
// settings program never meets half a token. Fails with the system's text; then an earlier file is left.
Result<> write_unlock_auth_token(const std::filesystem::path& token_file, const std::string& token,
                                 double now_epoch_seconds);

// Accepts a token at most once: the file is deleted before anything is compared. True only for the same
// token text, made no more than 120 seconds ago and not in the future. A missing or empty token leaves
// the file alone.
bool consume_unlock_auth_token(const std::filesystem::path& token_file,
                               const std::optional<std::string>& token, double now_epoch_seconds);

// The start-up check of the settings program: only a start with --from-ravik-unlock reads (and so deletes)
// the token file, and then accepts the token given with --unlock-token.
bool accept_unlock_from_command_line(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& token_file, double now_epoch_seconds);

// Writes the resume flag (the time as decimal seconds, no line end) through `<flag_file>.tmp`, replacing it
// in one step. On failure writes "Failed to request Ravik resume: {error}" and gives false.
bool request_resume(const std::filesystem::path& flag_file, double now_epoch_seconds,
                    const ConsoleSink& console);

// True exactly when a resume flag existed and this call deleted it. A flag that cannot be deleted is no
// request this time; it stays for the next call.
bool consume_resume_request(const std::filesystem::path& flag_file);

// Command-line options of the settings program.
bool has_cli_flag(const std::vector<std::string>& arguments, std::string_view flag);
// The argument right after the first occurrence of `option`; nothing when missing or last.
std::optional<std::string> get_cli_option(const std::vector<std::string>& arguments, std::string_view option);

// The outcome of starting the other program, with the box to show when it failed.
struct ProgramStart {
    enum class Status { started, missing, failed };
    Status status = Status::started;
    std::filesystem::path path;
    Severity severity = Severity::error;  // of the box when not started
    std::string title;                    // "警告" or "エラー" when not started
    std::string message;                  // the box's text when not started

    bool started() const { return status == Status::started; }
};

// Starts the monitor from the settings program: the monitor's executable beside the running one, no
// arguments, detached.
ProgramStart launch_ravik_monitor(const std::filesystem::path& app_base_path,
                                  platform::ProcessLauncher& launcher, const ConsoleSink& console);

// Starts the settings program from the monitor with a fresh unlock token: `make_token` writes the token
// file and returns the token. A token that cannot be made fails the start with its message.
ProgramStart start_settings_program(const std::filesystem::path& app_base_path,
                                    platform::ProcessLauncher& launcher,
                                    const std::function<Result<std::string>()>& make_token,
                                    const ConsoleSink& console);

}  // namespace core
