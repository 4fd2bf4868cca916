#include "child_program.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "platform/paths.h"
#include "record_format.h"

namespace platform_test_child {

int run(const std::vector<std::string>& arguments) {
    if (arguments.size() >= 2 && arguments[0] == "exit") {
        return std::atoi(arguments[1].c_str());
    }
    if (arguments.size() >= 2 && arguments[0] == "record") {
        std::error_code ignored;
        platform_tests::ChildRecord record;
        record.working_folder = platform::path_to_utf8(std::filesystem::current_path(ignored));
        record.arguments.assign(arguments.begin() + 2, arguments.end());
        // Written aside and moved into place, so that a test polling for the file reads it whole.
        return platform::write_file_replacing(platform::path_from_utf8(arguments[1]),
                                              platform_tests::format_child_record(record))
                   ? 0
                   : 1;
    }
    if (arguments.size() >= 2 && arguments[0] == "wait-for") {
        // Ends once the file exists, or with status 3 after 20 seconds.
        const auto file = platform::path_from_utf8(arguments[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(file)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return 3;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }
    return 2;
}

}  // namespace platform_test_child
