#include "test_support.h"

#include <thread>

#include "platform/crypto.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform_tests {

std::string unique_suffix() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : platform::strong_random_bytes(8).value()) {
        text += HEX[byte >> 4];
        text += HEX[byte & 0x0f];
    }
    return text;
}

std::filesystem::path child_program() {
    const std::filesystem::path self = platform::executable_path();
    // The same extension as the test program: ".exe" on Windows, none on Linux.
    return self.parent_path() / ("platform_test_child" + self.extension().string());
}

bool wait_for_file(const std::filesystem::path& file, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (true) {
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<std::string> read_text(const std::filesystem::path& file) {
    auto content = platform::read_file(file, 64 * 1024 * 1024);
    if (!content) {
        return std::nullopt;
    }
    return std::move(content).value();
}

std::string text_or_error(platform::Result<std::string> result) {
    return result ? std::move(result).value()
                  : "error " + std::to_string(result.error().code) + ": " + result.error().text;
}

std::optional<ChildRecord> wait_for_child_record(const std::filesystem::path& file) {
    if (!wait_for_file(file)) {
        return std::nullopt;
    }
    const auto text = read_text(file);
    return text ? parse_child_record(*text) : std::nullopt;
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)), former_(platform::system_environment().get(name_)) {
    set_environment_variable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    set_environment_variable(name_, former_);
}

}  // namespace platform_tests
