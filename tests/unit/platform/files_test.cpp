#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "test_support.h"

namespace {

using platform::path_from_utf8;
using platform::path_to_utf8;
using platform_tests::read_text;
using platform_tests::TemporaryFolder;

void write_or_fail(const std::filesystem::path& path, std::string_view content) {
    std::string error;
    ASSERT_TRUE(platform::write_file(path, content, error)) << error;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(path_to_utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFileTest, ReplacesAnExistingTarget) {
    TemporaryFolder folder;
    const auto source = folder.path() / "settings.json.tmp";
    const auto target = folder.path() / "settings.json";
    write_or_fail(source, "new content");
    write_or_fail(target, "old content that is longer");
    std::string error;
    ASSERT_TRUE(platform::replace_file(source, target, error)) << error;
    EXPECT_EQ(read_text(target), "new content");
    EXPECT_FALSE(std::filesystem::exists(source));
}

TEST(ReplaceFileTest, MovesIntoPlaceWhenTheTargetIsMissing) {
    TemporaryFolder folder;
    const auto source = folder.path() / "a.tmp";
    const auto target = folder.path() / "a";
    write_or_fail(source, "content");
    std::string error;
    ASSERT_TRUE(platform::replace_file(source, target, error)) << error;
    EXPECT_EQ(read_text(target), "content");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"a"});
}

TEST(ReplaceFileTest, MissingSourceFailsWithTextAndLeavesTheTarget) {
    TemporaryFolder folder;
    const auto target = folder.path() / "target";
    write_or_fail(target, "kept");
    std::string error;
    EXPECT_FALSE(platform::replace_file(folder.path() / "missing", target, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read_text(target), "kept");
}

TEST(FilesTest, ContentIsKeptByteForByte) {
    TemporaryFolder folder;
    const auto file = folder.path() / "bytes";
    const std::vector<std::string> contents = {
        "",
        "line one\r\nline two\n",
        std::string("nul\0inside\x1a and end-of-file mark", 32),
        "\xEF\xBB\xBF{\"日本語\": \"値\"}\r\n",
        std::string(100000, 'z'),
    };
    for (const auto& content : contents) {
        write_or_fail(file, content);
        std::string error;
        EXPECT_EQ(platform::read_file(file, error), content) << error;
    }
}

TEST(FilesTest, WriteTruncatesLongerContent) {
    TemporaryFolder folder;
    const auto file = folder.path() / "file";
    write_or_fail(file, "a long first content");
    write_or_fail(file, "short");
    EXPECT_EQ(read_text(file), "short");
}

TEST(FilesTest, ReadingAMissingFileGivesNothingAndAText) {
    TemporaryFolder folder;
    std::string error;
    EXPECT_EQ(platform::read_file(folder.path() / "missing.json", error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, AFolderCannotBeReadAsAFile) {
    // Once the folder's stream gave a size that the buffer could not hold, and std::bad_alloc escaped.
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "Mirevane.json");
    for (const auto& path : {folder.path(), folder.path() / "Mirevane.json"}) {
        std::string error;
        std::optional<std::string> content;
        EXPECT_NO_THROW(content = platform::read_file(path, error)) << path_to_utf8(path);
        EXPECT_EQ(content, std::nullopt) << path_to_utf8(path);
        EXPECT_FALSE(error.empty()) << path_to_utf8(path);
    }
}

TEST(FilesTest, WritingIntoAMissingFolderFailsWithAText) {
    TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(platform::write_file(folder.path() / "missing" / "file", "x", error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(platform::write_file_replacing(folder.path() / "missing" / "file", "x", error));
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, WriteReplacingLeavesOnlyTheTarget) {
    TemporaryFolder folder;
    const auto file = folder.path() / "usage.json";
    std::string error;
    ASSERT_TRUE(platform::write_file_replacing(file, "first", error)) << error;
    ASSERT_TRUE(platform::write_file_replacing(file, "second", error)) << error;
    EXPECT_EQ(read_text(file), "second");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"usage.json"});
}

// Folders and files with Japanese names, as users' profiles and data folders have them.
class JapaneseNamesTest : public testing::TestWithParam<std::string> {};

TEST_P(JapaneseNamesTest, WriteReadAndReplaceWork) {
    TemporaryFolder folder;
    const auto file = folder.path() / path_from_utf8(GetParam());
    std::filesystem::create_directories(file.parent_path());
    std::string error;

    ASSERT_TRUE(platform::write_file(file, "最初の内容", error)) << error;
    EXPECT_EQ(platform::read_file(file, error), "最初の内容") << error;

    ASSERT_TRUE(platform::write_file_replacing(file, "置き換えた内容", error)) << error;
    EXPECT_EQ(platform::read_file(file, error), "置き換えた内容") << error;

    const auto source = file.parent_path() / path_from_utf8("一時ファイル.tmp");
    ASSERT_TRUE(platform::write_file(source, "移動した内容", error)) << error;
    ASSERT_TRUE(platform::replace_file(source, file, error)) << error;
    EXPECT_EQ(platform::read_file(file, error), "移動した内容") << error;

    // The names on disk are the Japanese ones, not a code page's approximation.
    EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{path_to_utf8(file.filename())});
    const auto relative = std::filesystem::relative(file, folder.path());
    EXPECT_EQ(relative, path_from_utf8(GetParam())) << path_to_utf8(relative);
}

INSTANTIATE_TEST_SUITE_P(Paths, JapaneseNamesTest,
                         testing::Values("テスト用フォルダ/設定/settings.json",
                                         "テスト用フォルダ/設定/設定ファイル.json", "使用時間.json"));

}  // namespace
