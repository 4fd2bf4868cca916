#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/shell.h"
#include "test_support.h"

namespace {

using platform::path_to_utf8;
using platform_tests::TemporaryFolder;

TEST(ShellTest, MissingFileGivesFileNotFound) {
    TemporaryFolder folder;
    auto& shell = platform::system_shell();
    EXPECT_EQ(shell.open(path_to_utf8(folder.path() / "missing.txt"), std::nullopt, std::nullopt), 2);
    EXPECT_EQ(shell.open(path_to_utf8(folder.path() / "missing.exe"), std::nullopt, std::nullopt), 2);
    // Windows reports a missing folder as a missing file or a missing path, depending on its version.
    const auto in_missing_folder =
        shell.open(path_to_utf8(folder.path() / "no-folder" / "missing.txt"), std::nullopt, std::nullopt);
    EXPECT_TRUE(in_missing_folder == 2 || in_missing_folder == 3) << in_missing_folder;
}

TEST(ShellTest, ProgramIsStartedWithItsParametersInTheGivenFolder) {
    TemporaryFolder folder;
    const auto working_folder = folder.path() / platform::path_from_utf8("作業 フォルダ");
    std::filesystem::create_directories(working_folder);
    const auto record_file = folder.path() / "record";
    const std::string parameters = "record \"" + path_to_utf8(record_file) + "\" plain \"two words\" 値";

    const auto result = platform::system_shell().open(path_to_utf8(platform_tests::child_program()),
                                                      parameters, path_to_utf8(working_folder));
    EXPECT_GT(result, 32);
    const auto record = platform_tests::wait_for_child_record(record_file);
    ASSERT_TRUE(record.has_value()) << "the started program wrote nothing";
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"plain", "two words", "値"}));
    EXPECT_TRUE(std::filesystem::equivalent(platform::path_from_utf8(record->working_folder), working_folder))
        << record->working_folder;
}

}  // namespace
