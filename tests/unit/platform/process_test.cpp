#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

using platform::path_to_utf8;
using platform_tests::TemporaryFolder;

TEST(ProcessLauncherTest, StartedProgramRunsWithItsArguments) {
    TemporaryFolder folder;
    const auto record_file = folder.path() / platform::path_from_utf8("記録.txt");
    const std::vector<std::string> extra = {"two words", "", "quote\"inside", "trailing\\", "設定 フォルダ"};
    std::vector<std::string> arguments = {"record", path_to_utf8(record_file)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());

    ASSERT_TRUE(platform_tests::succeeded(
        platform::system_process_launcher().start_detached(platform_tests::child_program(), arguments)));
    const auto record = platform_tests::wait_for_child_record(record_file);
    ASSERT_TRUE(record.has_value()) << "the started program wrote nothing";
    EXPECT_EQ(record->arguments, extra);
}

TEST(ProcessLauncherTest, MissingProgramFailsWithTheSystemCodeAndText) {
    TemporaryFolder folder;
    const auto started =
        platform::system_process_launcher().start_detached(folder.path() / "no-such-program", {"x"});
    ASSERT_FALSE(started.ok());
    EXPECT_FALSE(started.error().text.empty());
    EXPECT_EQ(started.error().code, 2u) << "ERROR_FILE_NOT_FOUND on Windows, ENOENT on Linux";
}

}  // namespace
