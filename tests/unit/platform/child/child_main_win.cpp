#include <filesystem>

#include "child_program.h"
#include "platform/paths.h"

// The wide entry point gets the arguments as the system passed them, without the ANSI code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(platform::path_to_utf8(std::filesystem::path(argv[i])));
    }
    return platform_test_child::run(arguments);
}
