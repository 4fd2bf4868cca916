#pragma once

#include <string>
#include <string_view>

namespace core {

// The one line the basic tab shows under the custom action's button: "設定：" with the target and its
// arguments (two blanks between them), cut to 55 characters and "..." when longer than 58 characters; or
// "実行するファイルまたはコマンドが未設定です" when there is no target.
std::string custom_action_summary_text(std::string_view target, std::string_view arguments);

}  // namespace core
