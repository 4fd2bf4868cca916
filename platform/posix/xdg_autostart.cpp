#include "platform/posix/xdg_autostart.h"

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/posix/desktop_entry.h"

namespace platform {
namespace {

AutostartFailure failure(int error, const std::string& text) {
    AutostartFailure result;
    result.code = static_cast<std::uint32_t>(error);
    result.text = text;
    result.access_denied = error == EACCES || error == EPERM;
    return result;
}

AutostartFailure failure(const SystemError& error) {
    return failure(static_cast<int>(error.code), error.text);
}

// A line break would end the value early; a NUL byte has no place in the text file.
bool holds_line_break(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// The program of a command as the Run value holds it: its path in double quotes, no arguments.
std::optional<std::string> quoted_program(const std::string& command) {
    if (command.size() < 2 || command.front() != '"' || command.back() != '"') {
        return std::nullopt;
    }
    return command.substr(1, command.size() - 2);
}

// The command as the Run value would hold it: each argument in double quotes, separated by blanks.
std::string command_of(const std::vector<std::string>& arguments) {
    std::string command;
    for (const auto& argument : arguments) {
        if (!command.empty()) {
            command += ' ';
        }
        command += '"' + argument + '"';
    }
    return command;
}

}  // namespace

XdgAutostart::XdgAutostart(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path XdgAutostart::entry(const std::string& name) const {
    return folder_ / (name + ".desktop");
}

std::optional<std::string> XdgAutostart::read_command(const std::string& name) {
    const auto content = read_file(entry(name), AUTOSTART_ENTRY_MAX_BYTES);
    if (!content) {
        return std::nullopt;
    }
    const auto keys = desktop_entry_keys(content.value());
    // Switched off by the desktop's own settings: the entry is kept but skipped at login.
    const auto value_of = [&](std::string_view key) -> std::string_view {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string_view() : std::string_view(found->second);
    };
    if (desktop_boolean(value_of("Hidden")) == true ||
        desktop_boolean(value_of("X-GNOME-Autostart-enabled")) == false) {
        return std::nullopt;
    }
    const auto exec = keys.find("Exec");
    if (exec == keys.end()) {
        return std::nullopt;
    }
    const auto arguments = parse_desktop_exec(exec->second);
    if (!arguments) {
        return std::nullopt;
    }
    std::string command = command_of(*arguments);
    if (holds_line_break(command)) {
        return std::nullopt;
    }
    return command;
}

AutostartStatus XdgAutostart::write_command(const std::string& name, const std::string& title,
                                            const std::string& command) {
    // The entry holds one value per line: a line break would cut the command short and could start a
    // line of its own ("Exec=..."), so such a title or command is refused and the entry left as it was.
    if (holds_line_break(title) || holds_line_break(command)) {
        return failure(EINVAL,
                       "An autostart entry cannot hold a line break or NUL byte in its name or command.");
    }
    const auto program = quoted_program(command);
    if (!program) {
        return failure(EINVAL, "An autostart command is a program path in double quotes.");
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return failure(error.value(), error.message());
    }
    // Written anew, so that a switch-off by the desktop (Hidden=true) is gone with the rest.
    const std::string content = "[Desktop Entry]\nType=Application\nName=" + escape_desktop_string(title) +
                                "\nExec=" + desktop_exec_value({*program}) + "\n";
    const auto written = write_file_replacing(entry(name), content);
    if (!written) {
        return failure(written.error());
    }
    return {};
}

AutostartStatus XdgAutostart::remove(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(entry(name), error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return failure(error.value(), error.message());
    }
    return {};
}

std::optional<std::filesystem::path> xdg_autostart_folder(const Environment& environment) {
    if (auto value = environment.get("XDG_CONFIG_HOME"); value && !value->empty()) {
        return std::filesystem::path(*value) / "autostart";
    }
    if (auto home = environment.get("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".config" / "autostart";
    }
    return std::nullopt;
}

namespace {

// The entries of the user running the program; the folder is looked up anew on every call, so that a
// change of XDG_CONFIG_HOME or HOME (as tests make) takes effect.
class SystemXdgAutostart final : public Autostart {
  public:
    std::optional<std::string> read_command(const std::string& name) override {
        const auto folder = xdg_autostart_folder(system_environment());
        return folder ? XdgAutostart(*folder).read_command(name) : std::nullopt;
    }
    AutostartStatus write_command(const std::string& name, const std::string& title,
                                  const std::string& command) override {
        const auto folder = xdg_autostart_folder(system_environment());
        if (!folder) {
            return failure(ENOENT, "Neither XDG_CONFIG_HOME nor HOME is set.");
        }
        return XdgAutostart(*folder).write_command(name, title, command);
    }
    AutostartStatus remove(const std::string& name) override {
        const auto folder = xdg_autostart_folder(system_environment());
        if (!folder) {
            return failure(ENOENT, "Neither XDG_CONFIG_HOME nor HOME is set.");
        }
        return XdgAutostart(*folder).remove(name);
    }
};

}  // namespace

Autostart& system_autostart() {
    static SystemXdgAutostart autostart;
    return autostart;
}

}  // namespace platform
