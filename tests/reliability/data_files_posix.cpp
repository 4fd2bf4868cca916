// The Linux stand-ins for the registry and the Run key, as files the programs write and read.

#include <cerrno>
#include <stdexcept>

#include "core/handoff/password_store.h"
#include "core/settings/autostart_setting.h"
#include "data_files.h"
#include "platform/posix/file_user_registry.h"
#include "platform/posix/xdg_autostart.h"

namespace reliability {
namespace {

using Outcome = ReadBack::Outcome;

std::filesystem::path config_home(const std::filesystem::path& root) {
    return root / "config";
}

// Two stored password values of the form the settings program writes.
std::string password_value(int version) {
    return "pbkdf2-sha256$600000$" + std::string(24, version == 0 ? 'a' : 'b') + "$" +
           std::string(44, version == 0 ? 'A' : 'B');
}

DataFile user_registry() {
    const auto path = [](const std::filesystem::path& root) {
        return config_home(root) / "Mirevane" / "user-registry";
    };
    const auto version_of = [](const std::string& value) -> std::optional<int> {
        for (int version : {0, 1}) {
            if (value == password_value(version)) {
                return version;
            }
        }
        return std::nullopt;
    };
    Reader registry_reader{"registry value", true, [path, version_of](const std::filesystem::path& root) {
                               platform::FileUserRegistry registry(path(root));
                               const auto value =
                                   registry.read_string(std::string(core::PASSWORD_REGISTRY_KEY),
                                                        std::string(core::PASSWORD_VALUE_NAME));
                               if (!value) {
                                   if (value.error().code == ENOENT) {
                                       return ReadBack{Outcome::missing, std::nullopt, value.error().text};
                                   }
                                   return ReadBack{Outcome::unreadable, std::nullopt, value.error().text};
                               }
                               return ReadBack{Outcome::read, version_of(value.value()), {}};
                           }};
    // Both programs take a value they cannot read as no password.
    Reader password{"password of both programs", false,
                    [path, version_of](const std::filesystem::path& root) {
                        platform::FileUserRegistry registry(path(root));
                        const std::string value = core::_load_password_hash_from_registry(registry);
                        if (value.empty()) {
                            return ReadBack{Outcome::nothing, std::nullopt, {}};
                        }
                        return ReadBack{Outcome::read, version_of(value), {}};
                    }};
    // Values are kept as bytes.
    registry_reader.on_invalid_text = Outcome::read;
    password.on_invalid_text = Outcome::read;
    return {.name = "user registry",
            .path = path,
            .write = [path](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                platform::FileUserRegistry registry(path(root));
                if (auto written = registry.write_string(std::string(core::PASSWORD_REGISTRY_KEY),
                                                         std::string(core::PASSWORD_VALUE_NAME),
                                                         password_value(version));
                    !written) {
                    return written.error().text;
                }
                return std::nullopt;
            },
            // The settings program's password change.
            .write_reported = [path](const std::filesystem::path& root) -> std::optional<std::string> {
                platform::FileUserRegistry registry(path(root));
                std::vector<std::string> lines;
                const auto saved = core::_save_password_hash_to_registry(
                    registry, password_value(1), [&](std::string_view line) { lines.emplace_back(line); });
                if (saved) {
                    return std::nullopt;
                }
                return lines.empty() ? saved.error().message : lines.front();
            },
            .report_prefix = "Error saving password hash to registry: ",
            .readers = {registry_reader, password},
            .max_bytes = platform::USER_REGISTRY_FILE_MAX_BYTES,
            .invalid_text = "Software\\\\RavikApp\tPasswordHash\tpbkdf2-\xff\n"};
}

std::filesystem::path monitor_program(int version) {
    return version == 0 ? "/opt/ravik-朝/Ravik" : "/opt/ravik-夜/Ravik";
}

DataFile autostart_entry() {
    const auto folder = [](const std::filesystem::path& root) { return config_home(root) / "autostart"; };
    Reader settings_program{"settings program", false, [folder](const std::filesystem::path& root) {
                                platform::XdgAutostart autostart(folder(root));
                                const auto command =
                                    autostart.read_command(std::string(core::AUTOSTART_VALUE_NAME));
                                if (!command) {
                                    return ReadBack{Outcome::nothing, std::nullopt, {}};
                                }
                                std::optional<int> version;
                                for (int candidate : {0, 1}) {
                                    if (core::autostart_points_at(command, monitor_program(candidate))) {
                                        version = candidate;
                                    }
                                }
                                return ReadBack{Outcome::read, version, *command};
                            }};
    settings_program.on_invalid_text = Outcome::read;
    return {.name = "autostart",
            .path =
                [folder](const std::filesystem::path& root) {
                    return folder(root) / (std::string(core::AUTOSTART_VALUE_NAME) + ".desktop");
                },
            .write = [folder](const std::filesystem::path& root, int version) -> std::optional<std::string> {
                platform::XdgAutostart autostart(folder(root));
                if (auto problem = core::apply_autostart(autostart, true, monitor_program(version))) {
                    return problem->text;
                }
                return std::nullopt;
            },
            .write_reported = {},
            .report_prefix = "自動起動設定の適用に失敗しました: ",
            .readers = {settings_program},
            .max_bytes = platform::AUTOSTART_ENTRY_MAX_BYTES,
            .invalid_text = "[Desktop Entry]\nType=Application\nName=Ravik\nExec=\"/opt/\xff/Ravik\"\n"};
}

}  // namespace

std::vector<DataFile> stand_in_files() {
    return {user_registry(), autostart_entry()};
}

std::vector<DataFile> all_written_files() {
    auto files = data_folder_files();
    for (auto& file : stand_in_files()) {
        files.push_back(std::move(file));
    }
    return files;
}

DataFile written_file(const std::string& name) {
    for (auto& file : all_written_files()) {
        if (file.name == name) {
            return file;
        }
    }
    throw std::invalid_argument("no written file named " + name);
}

std::vector<std::string> written_file_names() {
    std::vector<std::string> names;
    for (const auto& file : all_written_files()) {
        names.push_back(file.name);
    }
    return names;
}

}  // namespace reliability
