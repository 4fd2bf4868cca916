// The settings program started on a data folder full of hostile files (POSIX): whatever stands where its
// settings document should be, it starts, shows the documented error box once, builds its window and goes on
// running its timers; a hostile holiday file chosen on the holiday tab is reported in its box.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <fstream>

#include "platform/paths.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;

void sparse_file(const std::filesystem::path& file, std::uintmax_t size) {
    std::ofstream(file, std::ios::binary).put('{');
    std::filesystem::resize_file(file, size);
}

class SettingsProgramAmongHostileFilesTest : public test_support::MirevaneFixture {
  protected:
    // The data folder's other files hostile too: the holiday file an endless device, the usage file 3 GiB,
    // the unlock token a named pipe.
    void surround() {
        std::filesystem::create_directories(data_path(""));
        std::filesystem::create_symlink("/dev/zero", data_path("syukujitsu.csv"));
        sparse_file(data_path("Mirevane_available_time_usage.json"), std::uintmax_t{3} << 30);
        ASSERT_EQ(::mkfifo(data_path("ravik_unlock_auth.json").c_str(), 0600), 0);
    }

    std::vector<std::string> from_monitor() const { return {"--from-ravik-unlock", "--unlock-token", "tok"}; }
};

TEST_F(SettingsProgramAmongHostileFilesTest, StartsAndReportsAnUnreadableSettingsDocumentOnce) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"a named pipe", [](const auto& file) { ::mkfifo(file.c_str(), 0600); }, "not a regular file"},
        {"a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {"a link to /dev/urandom",
         [](const auto& file) { std::filesystem::create_symlink("/dev/urandom", file); },
         "not a regular file"},
        {"a folder", [](const auto& file) { std::filesystem::create_directories(file / "inside"); },
         "Is a directory"},
        {"a loop of links",
         [](const auto& file) {
             std::filesystem::create_symlink(file.parent_path() / "other", file);
             std::filesystem::create_symlink(file, file.parent_path() / "other");
         },
         "Too many levels of symbolic links"},
        {"a sparse file of 3 GiB", [](const auto& file) { sparse_file(file, std::uintmax_t{3} << 30); },
         "the file is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data_path(""));
        prompts = {};
        ASSERT_NO_FATAL_FAILURE(surround());
        c.make(data_path("Mirevane.json"));

        start(from_monitor());
        const auto errors = prompts.shown_of("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].title, "エラー");
        EXPECT_EQ(errors[0].text.toStdString(),
                  std::string("設定ファイルの読み込みに失敗しました: ") + c.reason);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<QLabel*>("sidebar_available")->text().toStdString(),
                  "制限時間外（今日）：0分（上限なし）")
            << "an unreadable usage file counts as no use";
        EXPECT_FALSE(std::filesystem::exists(data_path("ravik_unlock_auth.json"))) << "the token is consumed";

        // Its timers go on: the holiday check after 800 ms finds an empty calendar and asks nothing.
        time.advance(2s);
        EXPECT_EQ(prompts.shown.size(), 1u);
        EXPECT_TRUE(app->holidays().calendar().empty());
        app.reset();
        window.reset();
    }
}

TEST_F(SettingsProgramAmongHostileFilesTest, AHostileHolidayFileChosenOnTheHolidayTabIsReported) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"a link to /dev/urandom",
         [](const auto& file) { std::filesystem::create_symlink("/dev/urandom", file); },
         "not a regular file"},
        {"a named pipe", [](const auto& file) { ::mkfifo(file.c_str(), 0600); }, "not a regular file"},
        {"a sparse file of 1 GiB", [](const auto& file) { sparse_file(file, std::uintmax_t{1} << 30); },
         "the file is larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder / "mine");
        std::filesystem::create_directories(folder / "mine");
        const auto chosen = folder / "mine" / "holidays.csv";
        c.make(chosen);
        prompts = {};
        prompts.chosen_files = {QString::fromStdString(platform::path_to_utf8(chosen))};
        start();

        window->findChild<QPushButton*>("select_holiday_file")->click();
        const auto errors = prompts.shown_of("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].title, "読み込みエラー");
        EXPECT_EQ(
            errors[0].text.toStdString(),
            std::string("祝日ファイルの読み込み中にエラーが発生しました。\nファイル形式を確認してください。\n"
                        "エラー: ") +
                c.reason);
        EXPECT_TRUE(app->holidays().calendar().empty());
        app.reset();
        window.reset();
    }
}

}  // namespace
