#include "core/handoff/handoff.h"

#include <cstdlib>
#include <system_error>

#include "core/common/json_input.h"
#include "core/handoff/base64.h"
#include "core/settings/json_values.h"
#include "core/time/local_time.h"
#include "platform/crypto.h"
#include "platform/executable_name.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace core {
namespace {

// A JSON number, true/false, or a text holding a decimal number.
std::optional<double> to_number(const Json& value) {
    if (value.is_number() || value.is_boolean()) {
        return value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin || text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(end - text.c_str())) !=
                            std::string::npos) {
        return std::nullopt;
    }
    return number;
}

// Looks for one of the programs beside the running one. When it is not there, the outcome says so with
// the box to show.
ProgramStart locate_program(const std::filesystem::path& app_base_path, std::string_view program,
                            Severity missing_severity) {
    ProgramStart start;
    start.path = app_base_path / platform::path_from_utf8(platform::executable_file_name(program));
    std::error_code exists_error;
    if (!std::filesystem::exists(start.path, exists_error)) {
        start.status = ProgramStart::Status::missing;
        start.severity = missing_severity;
        start.title = missing_severity == Severity::warning ? "警告" : "エラー";
        start.message =
            std::string(program) + ".exeが見つかりませんでした: " + platform::path_to_utf8(start.path);
    }
    return start;
}

void fail_start(ProgramStart& start, std::string_view program, const std::string& error) {
    start.status = ProgramStart::Status::failed;
    start.severity = Severity::error;
    start.title = "エラー";
    start.message = std::string(program) + ".exeの起動に失敗しました: " + error;
}

void emit(const ConsoleSink& console, std::string_view line) {
    if (console) {
        console(line);
    }
}

}  // namespace

Result<std::string> make_unlock_token() {
    auto bytes = platform::strong_random_bytes(32);
    if (!bytes) {
        return failure_of(bytes.error());
    }
    return base64url_encode_unpadded(bytes.value());
}

Result<std::string> create_unlock_auth_token(const std::filesystem::path& token_file,
                                             double now_epoch_seconds) {
    auto token = make_unlock_token();
    if (!token) {
        return token;
    }
    if (auto written = write_unlock_auth_token(token_file, token.value(), now_epoch_seconds); !written) {
        return written.error();
    }
    return token;
}

Result<> write_unlock_auth_token(const std::filesystem::path& token_file, const std::string& token,
                                 double now_epoch_seconds) {
    const std::string content =
        "{\"token\": " + Json(token).dump() + ", \"created_at\": " + format_seconds(now_epoch_seconds) + "}";
    if (auto written = platform::write_file_replacing(token_file, content); !written) {
        return failure_of(written.error());
    }
    return {};
}

bool consume_unlock_auth_token(const std::filesystem::path& token_file,
                               const std::optional<std::string>& token, double now_epoch_seconds) {
    if (!token || token->empty()) {
        return false;
    }
    const auto text = platform::read_file(token_file, UNLOCK_AUTH_TOKEN_FILE_MAX_BYTES);
    Json document;
    if (text) {
        document = parse_json_input(text.value()).value_or(Json());
    }
    // Consumed whatever it holds, before anything is compared: a token counts once.
    std::error_code ignored;
    std::filesystem::remove(token_file, ignored);

    if (!text || !document.is_object()) {
        return false;
    }
    const auto stored = document.find("token");
    if (stored == document.end() || !stored->is_string() ||
        !constant_time_equals(stored->get_ref<const std::string&>(), *token)) {
        return false;
    }
    const auto created = document.find("created_at");
    const auto created_at = created == document.end() ? std::optional<double>(0.0) : to_number(*created);
    if (!created_at) {
        return false;
    }
    const double age = now_epoch_seconds - *created_at;
    return age >= 0.0 && age <= UNLOCK_AUTH_TOKEN_TTL_SECONDS;
}

bool accept_unlock_from_command_line(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& token_file, double now_epoch_seconds) {
    if (!has_cli_flag(arguments, FROM_RAVIK_UNLOCK_OPTION)) {
        return false;
    }
    return consume_unlock_auth_token(token_file, get_cli_option(arguments, UNLOCK_TOKEN_OPTION),
                                     now_epoch_seconds);
}

bool request_resume(const std::filesystem::path& flag_file, double now_epoch_seconds,
                    const ConsoleSink& console) {
    if (auto written = platform::write_file_replacing(flag_file, format_seconds(now_epoch_seconds));
        !written) {
        emit(console, "Failed to request Ravik resume: " + written.error().text);
        return false;
    }
    return true;
}

bool consume_resume_request(const std::filesystem::path& flag_file) {
    std::error_code error;
    if (!std::filesystem::exists(flag_file, error)) {
        return false;
    }
    return std::filesystem::remove(flag_file, error) && !error;
}

bool has_cli_flag(const std::vector<std::string>& arguments, std::string_view flag) {
    for (const auto& argument : arguments) {
        if (argument == flag) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> get_cli_option(const std::vector<std::string>& arguments,
                                          std::string_view option) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == option) {
            if (i + 1 < arguments.size()) {
                return arguments[i + 1];
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

ProgramStart launch_ravik_monitor(const std::filesystem::path& app_base_path,
                                  platform::ProcessLauncher& launcher, const ConsoleSink& console) {
    ProgramStart start = locate_program(app_base_path, "Ravik", Severity::warning);
    if (start.status == ProgramStart::Status::missing) {
        return start;
    }
    emit(console, "Starting Ravik.exe at: " + platform::path_to_utf8(start.path));
    if (auto started = launcher.start_detached(start.path, {}); !started) {
        fail_start(start, "Ravik", started.error().text);
    }
    return start;
}

ProgramStart start_settings_program(const std::filesystem::path& app_base_path,
                                    platform::ProcessLauncher& launcher,
                                    const std::function<Result<std::string>()>& make_token,
                                    const ConsoleSink& console) {
    ProgramStart start = locate_program(app_base_path, "Mirevane", Severity::error);
    if (start.status == ProgramStart::Status::missing) {
        return start;
    }
    emit(console, "Starting Mirevane.exe at: " + platform::path_to_utf8(start.path));
    const auto token = make_token();
    if (!token) {
        fail_start(start, "Mirevane", token.error().message);
        return start;
    }
    const auto started = launcher.start_detached(
        start.path, {std::string(FROM_RAVIK_UNLOCK_OPTION), std::string(UNLOCK_TOKEN_OPTION), token.value()});
    if (!started) {
        fail_start(start, "Mirevane", started.error().text);
    }
    return start;
}

}  // namespace core
