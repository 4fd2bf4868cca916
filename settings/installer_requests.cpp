#include "settings/installer_requests.h"

#include <algorithm>

#include "core/handoff/password_store.h"
#include "core/settings/autostart_setting.h"
#include "core/settings/data_folder.h"
#include "core/settings/editable_settings.h"
#include "platform/paths.h"

namespace settings {

std::optional<InstallerRequest> installer_request(const std::vector<std::string>& arguments) {
    const auto given = [&](std::string_view option) {
        return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
    };
    if (given(AUTHORIZE_REMOVAL_OPTION)) {
        return InstallerRequest::authorize_removal;
    }
    if (given(RESTORE_AUTOSTART_OPTION)) {
        return InstallerRequest::restore_autostart;
    }
    return std::nullopt;
}

int authorize_removal(platform::UserRegistry& registry, core_widgets::Prompts& prompts,
                      const core::ConsoleSink& console) {
    std::string stored = core::_load_password_hash_from_registry(registry);
    const bool allowed = prompts.ask_password(
        nullptr, REMOVAL_AUTH_MESSAGE, core_widgets::AuthDialogVariant::settings_program,
        [&stored] { return stored; },
        [&](const std::string& renewed) {
            core::store_renewed_password_value(registry, stored, renewed, console);
        });
    if (console) {
        console(allowed ? "Removal allowed." : "Removal not allowed: the password was not given.");
    }
    return allowed ? INSTALLER_YES : INSTALLER_NO;
}

int restore_autostart(const platform::Environment& environment, const std::filesystem::path& app_base_path,
                      platform::Autostart& autostart, const core::ConsoleSink& console,
                      platform::MonitorGuard* guard) {
    const core::DataFolder data_folder(core::ProgramKind::settings_program, environment, app_base_path);
    // Only a document that says so asks for the entry (the reader's default would say yes).
    core::EditableSettings values;
    values.auto_start = false;
    const core::SettingsReadResult read = core::read_editable_settings(
        data_folder.folder() / platform::path_from_utf8(core::CONFIG_FILE), values);
    using Status = core::SettingsReadResult::Status;
    if (read.status == Status::missing || read.status == Status::unreadable || !values.auto_start) {
        if (console) {
            console("Autostart left as it is: the saved settings do not ask for it.");
        }
        return INSTALLER_NO;
    }
    if (const auto problem =
            core::apply_autostart(autostart, true, core::monitor_program_in(app_base_path))) {
        if (console) {
            console("Autostart could not be set: " + problem->text);
        }
        return INSTALLER_FAILED;
    }
    if (console) {
        console("Autostart set again as the saved settings ask.");
    }
    // The guard goes with the entry; the installer took it away while it replaced the files.
    if (guard != nullptr) {
        if (auto installed = guard->install(core::monitor_program_in(app_base_path)); !installed && console) {
            console("Failed to set up the monitor guard: " + installed.error().text);
        }
    }
    return INSTALLER_YES;
}

}  // namespace settings
