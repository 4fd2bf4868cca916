#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/console_sink.h"
#include "platform/autostart.h"
#include "platform/environment.h"
#include "platform/monitor_guard.h"
#include "platform/user_registry.h"
#include "widgets/prompts.h"

namespace settings {

// What the Windows installer and uninstaller ask of the settings program on its command line. Each runs
// without the main window, beside a settings program that may be open, prints nothing secret and answers
// by its exit status.
//   --authorize-removal   the administrator's password prompt before a removal;
//   --restore-autostart   the monitor started at login again when the kept settings say so (after a
//                         reinstallation, which starts without the entry).
inline constexpr std::string_view AUTHORIZE_REMOVAL_OPTION = "--authorize-removal";
inline constexpr std::string_view RESTORE_AUTOSTART_OPTION = "--restore-autostart";

enum class InstallerRequest { authorize_removal, restore_autostart };

// Exit statuses of a request.
inline constexpr int INSTALLER_YES = 0;     // allowed; the entry was made
inline constexpr int INSTALLER_NO = 1;      // refused or cancelled; the settings do not ask for the entry
inline constexpr int INSTALLER_FAILED = 2;  // the entry could not be made

// The request named by the arguments (the program's name left out), if any.
std::optional<InstallerRequest> installer_request(const std::vector<std::string>& arguments);

inline const QString REMOVAL_AUTH_MESSAGE =
    QStringLiteral("Ravik / Mirevane を削除するにはパスワードを入力してください。");

// Yes when no password is set, or after the right password; no when the prompt is cancelled or closed.
int authorize_removal(platform::UserRegistry& registry, core_widgets::Prompts& prompts,
                      const core::ConsoleSink& console);

// Reads the settings in the data folder; when they ask for the monitor at login, makes the entry for the
// monitor beside the program in `app_base_path` (yes, or failed with a console line). No when the settings
// are missing, unreadable or do not ask for it; the entry is then left as it is. With the entry made, the
// scheduler's guard is set up too when `guard` is given.
int restore_autostart(const platform::Environment& environment, const std::filesystem::path& app_base_path,
                      platform::Autostart& autostart, const core::ConsoleSink& console,
                      platform::MonitorGuard* guard = nullptr);

}  // namespace settings
