#include "platform/posix/xdg_autostart.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/files.h"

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

bool has_line_break(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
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
    std::string_view rest = content.value();
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with("Exec=")) {
            return std::string(line.substr(5));
        }
    }
    return std::nullopt;
}

AutostartStatus XdgAutostart::write_command(const std::string& name, const std::string& title,
                                            const std::string& command) {
    // The entry holds one value per line: a line break would cut the command short and could start a
    // line of its own ("Exec=..."), so such a title or command is refused and the entry left as it was.
    if (has_line_break(title) || has_line_break(command)) {
        return failure(EINVAL, "An autostart entry cannot hold a line break in its name or command.");
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return failure(error.value(), error.message());
    }
    const std::string content =
        "[Desktop Entry]\nType=Application\nName=" + title + "\nExec=" + command + "\n";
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
