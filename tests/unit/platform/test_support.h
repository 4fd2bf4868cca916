#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "child/record_format.h"
#include "platform/result.h"
#include "support/core/temp_folder.h"

namespace platform_tests {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
using TemporaryFolder = test_support::TempFolder;

// A short random hex text for names that must not collide with other runs.
std::string unique_suffix();

// The helper program built beside the test program (see child/child_program.h).
std::filesystem::path child_program();

// Waits until `file` exists, up to `deadline`. For files written by a program started without waiting.
bool wait_for_file(const std::filesystem::path& file,
                   std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));

// The whole file, or nothing.
std::optional<std::string> read_text(const std::filesystem::path& file);

// For EXPECT_TRUE: a success, or a failure that shows the error's code and text.
template <class T, class E>
testing::AssertionResult succeeded(const platform::Result<T, E>& result) {
    if (result.ok()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "failed with " << result.error().code << ": " << result.error().text;
}

// The text of a success, or "error <code>: <text>", so that a comparison shows what went wrong.
std::string text_or_error(platform::Result<std::string> result);

// What the helper program recorded in `file`, once the file exists (bounded wait).
std::optional<ChildRecord> wait_for_child_record(const std::filesystem::path& file);

// Sets (or with nothing, removes) a variable of this process's environment, seen by the platform's
// Environment and by programs started afterwards. False when the system cannot express the change
// (Windows' C runtime cannot set an empty value).
bool set_environment_variable(const std::string& name, const std::optional<std::string>& value);

// Sets a variable for the lifetime of the object and puts the former value back afterwards.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    std::string name_;
    std::optional<std::string> former_;
};

}  // namespace platform_tests
