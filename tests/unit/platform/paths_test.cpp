#include <gtest/gtest.h>

#include "platform/paths.h"

namespace {

using platform::path_from_utf8;
using platform::path_to_utf8;

TEST(PathsTest, Utf8TextSurvivesTheRoundTrip) {
    const std::vector<std::string> texts = {
        "settings.json", "テスト用フォルダ/設定", "データ/使用時間.json", "Ünïcödé/ẞ/😀.txt", "",
    };
    for (const auto& text : texts) {
        EXPECT_EQ(path_to_utf8(path_from_utf8(text)), text);
    }
}

TEST(PathsTest, PartsOfAJapanesePathKeepTheirNames) {
    const auto path = path_from_utf8("テスト用フォルダ") / path_from_utf8("設定ファイル.json");
    EXPECT_EQ(path_to_utf8(path.filename()), "設定ファイル.json");
    EXPECT_EQ(path_to_utf8(path.stem()), "設定ファイル");
    EXPECT_EQ(path_to_utf8(path.parent_path()), "テスト用フォルダ");
}

TEST(PathsTest, ExecutablePathNamesThisTestProgram) {
    const auto path = platform::executable_path();
    EXPECT_TRUE(path.is_absolute()) << path_to_utf8(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path_to_utf8(path);
    EXPECT_EQ(path_to_utf8(path.stem()), "platform_tests");
}

}  // namespace
