#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "platform/environment.h"
#include "platform/shell.h"

namespace core {

inline constexpr std::string_view CUSTOM_ACTION_NO_TARGET_MESSAGE =
    "実行するファイルまたはコマンドが設定されていません。";

// The message for a shell error code (32 or less).
std::string shell_execute_error_message(std::intptr_t code);

// %NAME%, ${NAME} and $NAME replaced by the variable's value (names compared without regard to case),
// %% and $$ by one character; unset variables and text in single quotes are left as written.
std::string expand_environment_variables(std::string_view text, const platform::Environment& environment);

// A leading ~ or ~name replaced by the user's profile folder, or the folder of that name beside it.
std::string expand_user_home(std::string_view text, const platform::Environment& environment);

// What is handed to the shell.
struct ShellRequest {
    std::string file;
    std::optional<std::string> parameters;  // none when the arguments are empty
    std::optional<std::string> directory;   // the target's folder, when the target is absolute and it exists
};

// The target as the user meant it: without surrounding white space, then without the double quotes at
// either end (a path typed or pasted in quotes).
std::string_view bare_custom_target(std::string_view target);

// Prepares the target and arguments as the Run dialog would take them. Fails with
// CUSTOM_ACTION_NO_TARGET_MESSAGE when the target is empty after expansion.
Result<ShellRequest> prepare_custom_action(std::string_view target, std::string_view arguments,
                                           const platform::Environment& environment);

// Starts the administrator's program, document, folder or command through the shell and returns at once.
// Gives the shell's result (greater than 32). A failure's message is Japanese and shown to the user inside
// the caller's own message ("指定動作の実行に失敗しました: {message}").
Result<std::intptr_t> run_custom_action(std::string_view target, std::string_view arguments,
                                        const platform::Environment& environment, platform::Shell& shell);

}  // namespace core
