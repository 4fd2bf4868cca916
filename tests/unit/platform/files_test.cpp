#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/paths.h"
#include "test_support.h"

namespace {

using platform::path_from_utf8;
using platform::path_to_utf8;
using platform_tests::read_text;
using platform_tests::TemporaryFolder;

void write_or_fail(const std::filesystem::path& path, std::string_view content) {
    const auto written = platform::write_file(path, content);
    ASSERT_TRUE(written.ok()) << written.error().text;
}

// The file's content, or the error's text when it cannot be read.
std::string content_or_error(const std::filesystem::path& path) {
    auto content = platform::read_file(path, 1024 * 1024);
    return content ? std::move(content).value() : "error: " + content.error().text;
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
    const auto replaced = platform::replace_file(source, target);
    ASSERT_TRUE(replaced.ok()) << replaced.error().text;
    EXPECT_EQ(read_text(target), "new content");
    EXPECT_FALSE(std::filesystem::exists(source));
}

TEST(ReplaceFileTest, MovesIntoPlaceWhenTheTargetIsMissing) {
    TemporaryFolder folder;
    const auto source = folder.path() / "a.tmp";
    const auto target = folder.path() / "a";
    write_or_fail(source, "content");
    const auto replaced = platform::replace_file(source, target);
    ASSERT_TRUE(replaced.ok()) << replaced.error().text;
    EXPECT_EQ(read_text(target), "content");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"a"});
}

TEST(ReplaceFileTest, MissingSourceFailsWithTextAndLeavesTheTarget) {
    TemporaryFolder folder;
    const auto target = folder.path() / "target";
    write_or_fail(target, "kept");
    const auto replaced = platform::replace_file(folder.path() / "missing", target);
    ASSERT_FALSE(replaced.ok());
    EXPECT_FALSE(replaced.error().text.empty());
    EXPECT_NE(replaced.error().code, 0u);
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
        EXPECT_EQ(content_or_error(file), content);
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
    const auto content = platform::read_file(folder.path() / "missing.json", 1024);
    ASSERT_FALSE(content.ok());
    EXPECT_FALSE(content.error().text.empty());
    EXPECT_EQ(content.error().code, static_cast<std::uint32_t>(ENOENT))
        << "errno, as the C runtime reports it";
}

TEST(FilesTest, AFolderCannotBeReadAsAFile) {
    // Once the folder's stream gave a size that the buffer could not hold, and std::bad_alloc escaped.
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "Mirevane.json");
    for (const auto& path : {folder.path(), folder.path() / "Mirevane.json"}) {
        std::optional<platform::Result<std::string>> content;
        EXPECT_NO_THROW(content.emplace(platform::read_file(path, 1024 * 1024))) << path_to_utf8(path);
        ASSERT_TRUE(content.has_value());
        ASSERT_FALSE(content->ok()) << path_to_utf8(path);
        EXPECT_FALSE(content->error().text.empty()) << path_to_utf8(path);
    }
}

TEST(FilesTest, WritingIntoAMissingFolderFailsWithAText) {
    TemporaryFolder folder;
    for (const auto& written : {platform::write_file(folder.path() / "missing" / "file", "x"),
                                platform::write_file_replacing(folder.path() / "missing" / "file", "x")}) {
        ASSERT_FALSE(written.ok());
        EXPECT_FALSE(written.error().text.empty());
        EXPECT_EQ(written.error().code, static_cast<std::uint32_t>(ENOENT));
    }
}

TEST(FilesTest, WriteReplacingLeavesOnlyTheTarget) {
    TemporaryFolder folder;
    const auto file = folder.path() / "usage.json";
    ASSERT_TRUE(platform::write_file_replacing(file, "first").ok());
    ASSERT_TRUE(platform::write_file_replacing(file, "second").ok());
    EXPECT_EQ(read_text(file), "second");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"usage.json"});
}

TEST(FilesTest, AFileUpToTheLimitIsReadAndOneByteMoreIsRefusedWithTheReason) {
    TemporaryFolder folder;
    const auto file = folder.path() / "file";
    const struct {
        std::size_t size;
        std::uintmax_t limit;
        bool read;
    } cases[] = {
        {0, 0, true}, {1, 0, false}, {4096, 4096, true}, {4097, 4096, false}, {100000, 99999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        write_or_fail(file, std::string(c.size, 'x'));
        const auto content = platform::read_file(file, c.limit);
        ASSERT_EQ(content.ok(), c.read);
        if (c.read) {
            EXPECT_EQ(content.value().size(), c.size);
        } else {
            EXPECT_EQ(content.error().code, static_cast<std::uint32_t>(EFBIG));
            EXPECT_EQ(content.error().text, "the file is larger than " + std::to_string(c.limit) + " bytes");
        }
    }
}

TEST(FilesTest, AFileLongerThanItsSizeSaysIsReadNoFurtherThanTheLimit) {
    // Files of the process file system say they are empty and hold more: the read must stop at the limit.
    const std::filesystem::path maps = "/proc/self/maps";
    std::error_code error;
    if (!std::filesystem::is_regular_file(maps, error) || std::filesystem::file_size(maps, error) != 0) {
        GTEST_SKIP() << "no file here whose content outgrows its size";
    }
    const auto whole = platform::read_file(maps, 1024 * 1024);
    ASSERT_TRUE(whole.ok()) << whole.error().text;
    ASSERT_GT(whole.value().size(), 64u);
    const auto capped = platform::read_file(maps, 64);
    ASSERT_FALSE(capped.ok());
    EXPECT_EQ(capped.error().code, static_cast<std::uint32_t>(EFBIG));
}

TEST(FilesTest, AFailedReplaceLeavesNoTemporaryFileAndTheTargetAsItWas) {
    // A folder in the file's place cannot be replaced by a file; with a folder at `<name>.tmp` as well, the
    // write tries a second temporary name, which must not stay either.
    for (const bool folder_at_temporary_name : {false, true}) {
        SCOPED_TRACE(folder_at_temporary_name ? "with a folder at Mirevane.json.tmp" : "alone");
        TemporaryFolder folder;
        const auto target = folder.path() / "Mirevane.json";
        std::filesystem::create_directories(target / "inside");
        std::vector<std::string> names = {"Mirevane.json"};
        if (folder_at_temporary_name) {
            std::filesystem::create_directories(folder.path() / "Mirevane.json.tmp" / "inside");
            names.push_back("Mirevane.json.tmp");
        }
        const auto written = platform::write_file_replacing(target, "{}");
        ASSERT_FALSE(written.ok());
        EXPECT_FALSE(written.error().text.empty());
        EXPECT_EQ(names_in(folder.path()), names);
        EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    }
}

TEST(FilesTest, NothingAtTheTemporaryNameStopsAWrite) {
    // Whatever stands at `<name>.tmp` stays as it was (a folder is never emptied), and nothing else of the
    // writes is left beside the file. A read-only file is taken over where the system lets it be removed
    // (POSIX) and left as it was where it does not (Windows).
    enum class Obstacle { empty_folder, folder_with_a_file, read_only_file };
    const struct {
        const char* name;
        Obstacle obstacle;
    } cases[] = {
        {"an empty folder", Obstacle::empty_folder},
        {"a folder with a file inside", Obstacle::folder_with_a_file},
        {"a read-only file", Obstacle::read_only_file},
    };
    const std::string name = "Mirevane_available_time_usage.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const auto target = folder.path() / name;
        const auto temporary = folder.path() / (name + ".tmp");
        if (c.obstacle == Obstacle::read_only_file) {
            ASSERT_NO_FATAL_FAILURE(write_or_fail(temporary, "leftover"));
            std::filesystem::permissions(temporary, std::filesystem::perms::owner_read);
        } else {
            std::filesystem::create_directory(temporary);
        }
        if (c.obstacle == Obstacle::folder_with_a_file) {
            ASSERT_NO_FATAL_FAILURE(write_or_fail(temporary / "inside.txt", "kept"));
        }

        for (const std::string content : {"first", "second"}) {
            const auto written = platform::write_file_replacing(target, content);
            ASSERT_TRUE(written.ok()) << written.error().text;
            EXPECT_EQ(content_or_error(target), content);
        }

        auto names = names_in(folder.path());
        if (c.obstacle == Obstacle::read_only_file) {
            std::error_code ignored;
            if (std::filesystem::exists(temporary, ignored)) {
                EXPECT_EQ(content_or_error(temporary), "leftover");
                std::filesystem::permissions(temporary, std::filesystem::perms::owner_all, ignored);
                std::erase(names, name + ".tmp");
            }
            EXPECT_EQ(names, std::vector<std::string>{name});
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{name, name + ".tmp"}));
            EXPECT_TRUE(std::filesystem::is_directory(temporary));
            EXPECT_EQ(names_in(temporary), c.obstacle == Obstacle::folder_with_a_file
                                               ? std::vector<std::string>{"inside.txt"}
                                               : std::vector<std::string>{});
        }
    }
}

TEST(FilesTest, WriteReplacingTakesOverATemporaryFileThatACrashLeftBehind) {
    TemporaryFolder folder;
    const auto target = folder.path() / "usage.json";
    write_or_fail(folder.path() / "usage.json.tmp", std::string(5000, '#'));
    const auto written = platform::write_file_replacing(target, "new");
    ASSERT_TRUE(written.ok()) << written.error().text;
    EXPECT_EQ(read_text(target), "new");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"usage.json"});
}

// Folders and files with Japanese names, as users' profiles and data folders have them.
class JapaneseNamesTest : public testing::TestWithParam<std::string> {};

TEST_P(JapaneseNamesTest, WriteReadAndReplaceWork) {
    TemporaryFolder folder;
    const auto file = folder.path() / path_from_utf8(GetParam());
    std::filesystem::create_directories(file.parent_path());

    ASSERT_NO_FATAL_FAILURE(write_or_fail(file, "最初の内容"));
    EXPECT_EQ(content_or_error(file), "最初の内容");

    const auto written = platform::write_file_replacing(file, "置き換えた内容");
    ASSERT_TRUE(written.ok()) << written.error().text;
    EXPECT_EQ(content_or_error(file), "置き換えた内容");

    const auto source = file.parent_path() / path_from_utf8("一時ファイル.tmp");
    ASSERT_NO_FATAL_FAILURE(write_or_fail(source, "移動した内容"));
    const auto replaced = platform::replace_file(source, file);
    ASSERT_TRUE(replaced.ok()) << replaced.error().text;
    EXPECT_EQ(content_or_error(file), "移動した内容");

    // The names on disk are the Japanese ones, not a code page's approximation.
    EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{path_to_utf8(file.filename())});
    const auto relative = std::filesystem::relative(file, folder.path());
    EXPECT_EQ(relative, path_from_utf8(GetParam())) << path_to_utf8(relative);
}

INSTANTIATE_TEST_SUITE_P(Paths, JapaneseNamesTest,
                         testing::Values("テスト用フォルダ/設定/settings.json",
                                         "テスト用フォルダ/設定/設定ファイル.json", "使用時間.json"));

}  // namespace
