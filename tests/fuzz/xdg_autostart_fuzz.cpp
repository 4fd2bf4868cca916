// The Linux autostart entry (`<name>.desktop` under the XDG autostart folder): its reader, and the writer's
// entry read back.
//
// Input: the entry file's content, a NUL byte, a title, a NUL byte, a command.
//
// Properties: nothing throws; an entry without an "Exec" key has no command; a command read is arguments in
// double quotes and holds no line break; an entry the writer made reads back the command it was given.

#include "fuzz_support.h"
#include "platform/posix/xdg_autostart.h"

namespace {

constexpr const char* NAME = "RavikApp";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_input(fuzz::as_text(data, size), 3);
    fuzz::guard("the autostart entry's reader", [&] {
        const auto folder = fuzz::scratch_folder() / "autostart";
        std::filesystem::create_directories(folder);
        platform::XdgAutostart autostart(folder);

        fuzz::write_bytes(folder / (std::string(NAME) + ".desktop"), parts[0]);
        const auto command = autostart.read_command(NAME);
        if (parts[0].find("Exec") == std::string_view::npos) {
            fuzz::check(!command.has_value(), "an entry without an Exec key has no command");
        }
        if (command) {
            fuzz::check(command->find_first_of("\r\n") == std::string::npos,
                        "a command read holds no line break");
            fuzz::check(command->size() >= 2 && command->front() == '"' && command->back() == '"',
                        "a command read is arguments in double quotes");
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
