#include "core/settings/custom_action_text.h"

#include <gtest/gtest.h>

#include "core/actions/action_runner.h"
#include "core/common/text.h"

namespace {

TEST(CustomActionSummary, ShowsTargetAndArgumentsCutAtFiftyEightCharacters) {
    const std::string forty(40, 't');
    const std::string twenty(20, 'a');
    const std::string fifty_eight(58, 'x');
    struct Case {
        std::string target;
        std::string arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"", "ignored", "実行するファイルまたはコマンドが未設定です"},
        {" \u3000 ", "", "実行するファイルまたはコマンドが未設定です"},
        {"  notepad.exe ", "   ", "設定：notepad.exe"},
        {"notepad.exe", " memo.txt ", "設定：notepad.exe  memo.txt"},
        // 40 + 2 + 20 = 62 characters: the first 55 and "...".
        {forty, twenty, "設定：" + forty + "  " + std::string(13, 'a') + "..."},
        {fifty_eight, "", "設定：" + fifty_eight},
        {fifty_eight + "y", "", "設定：" + std::string(55, 'x') + "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::custom_action_summary_text(c.target, c.arguments), c.expected) << c.target;
    }
}

// Japanese path parts count one character each, and a cut never splits a character.
TEST(CustomActionSummary, CountsCharactersNotBytes) {
    const std::string folder = "C:\\写真\\";  // 6 characters, 12 bytes
    std::string long_target = folder;
    for (int i = 0; i < 60; ++i) {
        long_target += "漢";
    }
    const std::string summary = core::custom_action_summary_text(long_target, "");
    EXPECT_EQ(core::count_characters(summary), 3u + 58u);
    EXPECT_TRUE(core::is_valid_utf8(summary));
    EXPECT_EQ(summary.substr(summary.size() - 3), "...");

    std::string fits = folder;
    for (int i = 0; i < 52; ++i) {
        fits += "漢";
    }
    EXPECT_EQ(core::custom_action_summary_text(fits, ""), "設定：" + fits) << "58 characters are shown whole";
}

TEST(BareCustomTarget, DropsBlanksThenTheQuotesAtEitherEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"  \"C:\\Program Files\\app.exe\"  ", "C:\\Program Files\\app.exe"},
        {"\"\"", ""},
        {" \" \" ", " "},
        {"notepad.exe", "notepad.exe"},
        {"\"half quoted.exe", "half quoted.exe"},
    };
    for (const auto& [typed, bare] : cases) {
        EXPECT_EQ(core::bare_custom_target(typed), bare) << typed;
    }
}

}  // namespace
