// The Linux autostart entry (`<name>.desktop` under the XDG autostart folder): its reader, and the writer's
// entry read back.
//
// Input: the entry file's content, a NUL byte, a title, a NUL byte, a command.
//
// Properties: nothing throws; the command read is the text after "Exec=" on the first line that starts with
// it (a CR before the line end not included), and holds no line break; an entry the writer made reads back
// the command it was given.

#include "fuzz_support.h"
#include "platform/posix/xdg_autostart.h"

namespace {

constexpr const char* NAME = "RavikApp";

// The command of the first line starting with "Exec=", as the harness reads it.
std::optional<std::string> exec_line(std::string_view content) {
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (line.starts_with("Exec=")) {
            line.remove_prefix(5);
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            return std::string(line);
        }
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_input(fuzz::as_text(data, size), 3);
    fuzz::guard("the autostart entry's reader", [&] {
        const auto folder = fuzz::scratch_folder() / "autostart";
        std::filesystem::create_directories(folder);
        platform::XdgAutostart autostart(folder);

        fuzz::write_bytes(folder / (std::string(NAME) + ".desktop"), parts[0]);
        const auto command = autostart.read_command(NAME);
        fuzz::check(command == exec_line(parts[0]), "the command is that of the first Exec= line");
        if (command) {
            fuzz::check(command->find('\n') == std::string::npos, "a command read holds no line break");
        }

        const std::string title(parts[1]);
        const std::string written(parts[2]);
        if (autostart.write_command(NAME, title, written)) {
            const auto read = autostart.read_command(NAME);
            fuzz::check(read.has_value(), "the writer's entry has a command");
            fuzz::check_equal(*read, written, "the writer's entry reads back its command");
        }
    });
    return 0;
}
