// The settings program's holiday calendar: the labels that show the file's state, the update offer and the
// download, choosing another file and opening its folder, and today's use in the sidebar.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;
using Answer = core_widgets::Prompts::Answer;

// Monday 2026-12-14 at noon; 90 days later is 2027-03-14.
class HolidayTabTest : public test_support::MirevaneFixture {
  protected:
    // Writes into the data folder under the default name, which is the file that
    // data_path("syukujitsu.csv") points at.
    void write_holidays(const std::string& content) {
        folder.write("local/Mirevane/syukujitsu.csv", content);
    }

    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
    std::string label_text(const char* name) const { return label(name)->text().toStdString(); }
    // Colour is checked by looking for the hex code in the label's style sheet.
    bool coloured(const char* name, const char* colour) const {
        return label(name)->styleSheet().contains(QString::fromLatin1(colour));
    }
    void click(const char* name) const { window->findChild<QPushButton*>(name)->click(); }
};

// Each case fills both status labels and both today labels, on the holiday tab and the basic tab.
// In the outdated case the repeated date still counts, giving three entries, and the target years
// run from the smallest year to the largest. The current case has today plus a date 90 days ahead;
// this turns the status green and today's label to the holiday text.
TEST_F(HolidayTabTest, TheLabelsTellTheFilesStateAndWhatTodayCountsAs) {
    const struct {
        const char* what;
        const char* file;  // nullptr: no file
        const char* status;
        const char* status_colour;
        const char* count;
        const char* years;
        const char* today;
        const char* today_colour;
    } cases[] = {
        {"no file", nullptr, "祝日ファイルが見つかりません（更新または参照で選択してください）", "#c62828",
         "登録件数：0日分", "対象年：祝日データなし", "平日判定", "#555555"},
        {"no dates", "国民の祝日・休日月日,名称\r\n",
         "祝日データを読み込めません（CSV形式を確認してください）", "#c62828", "登録件数：0日分",
         "対象年：祝日データなし", "平日判定", "#555555"},
        {"outdated", "2026/1/1,元日\r\n2024/5/5,こどもの日\r\n2026/1/1,元日\r\n",
         "祝日ファイルの更新をおすすめします", "#b36b00", "登録件数：3日分", "対象年：2024年 - 2026年",
         "平日判定", "#555555"},
        {"current, today a holiday", "2026/12/14,x\r\n2027/3/14,y\r\n", "90日先まで祝日データあり", "#2e7d32",
         "登録件数：2日分", "対象年：2026年 - 2027年", "祝日判定", "#b36b00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's file is removed, so the no-file case truly has none.
        std::filesystem::remove(data_path("syukujitsu.csv"));
        if (c.file != nullptr) {
            write_holidays(c.file);
        }
        start();
        for (const char* name : {"holiday_status_label", "basic_holiday_status_label"}) {
            EXPECT_EQ(label_text(name), c.status) << name;
            EXPECT_TRUE(coloured(name, c.status_colour)) << name;
        }
        for (const char* name : {"today_holiday_label", "basic_today_holiday_label"}) {
            EXPECT_EQ(label_text(name), c.today) << name;
            EXPECT_TRUE(coloured(name, c.today_colour)) << name;
        }
        EXPECT_EQ(label_text("holiday_count_label"), c.count);
        EXPECT_EQ(label_text("holiday_year_label"), c.years);
        EXPECT_EQ(label_text("sidebar_today"), c.today);
        // The entry shows the default path even when no file exists there.
        EXPECT_EQ(window->findChild<QLineEdit*>("holiday_file_entry")->text().toStdString(),
                  platform::path_to_utf8(data_path("syukujitsu.csv")));
        app.reset();
        window.reset();
    }
}

TEST_F(HolidayTabTest, AnOutdatedFileIsOfferedForUpdateOnceAndAYesDownloadsWithoutAskingAgain) {
    write_holidays("2026/1/1,元日\r\n");
    holiday_download = {.text = "日付,名称\r\n2027/1/1,元日\r\n2027/1/11,成人の日\r\n",
                        .address = "https://b.example/shukujitsu.csv",
                        .errors = {}};
    prompts.answers = {Answer::yes};
    start();
    // The update offer appears 800 ms after start, not earlier.
    time.advance(799ms);
    EXPECT_TRUE(prompts.shown_of("yes_no").empty());
    time.advance(1ms);
    const auto questions = prompts.shown_of("yes_no");
    // The single yes answers the offer and the download starts at once, with no second question.
    ASSERT_EQ(questions.size(), 1u) << "no confirmation after the offer";
    EXPECT_EQ(questions[0].title, "祝日ファイル更新の確認");
    ASSERT_EQ(holiday_downloads, 1);

    const auto target = data_path("syukujitsu.csv");
    // The downloaded text is saved with a UTF-8 byte order mark in front.
    EXPECT_EQ(test_support::read_bytes(target),
              "\xEF\xBB\xBF日付,名称\r\n2027/1/1,元日\r\n2027/1/11,成人の日\r\n");
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "更新完了");
    EXPECT_EQ(infos[0].text.toStdString(),
              "祝日CSVを更新しました。\n\n保存先: " + platform::path_to_utf8(target) +
                  "\n登録件数: 2日分\n対象年: 2027年 - 2027年\n"
                  "取得元: https://b.example/shukujitsu.csv");
    EXPECT_EQ(label_text("holiday_count_label"), "登録件数：2日分") << "refreshed after the download";
    EXPECT_EQ(label_text("holiday_status_label"), "90日先まで祝日データあり");
    // Nothing is marked unsaved because the setting already named the file that was written.
    EXPECT_FALSE(app->model().changed()) << "the file setting already named the target";

    // Ten more seconds pass without a second offer.
    time.advance(10s);
    EXPECT_EQ(prompts.shown_of("yes_no").size(), 1u);
}

// With an empty file setting, the download goes to the default path and the model adopts that
// path. This leaves the settings marked unsaved and the entry showing the new path.
TEST_F(HolidayTabTest, ADownloadWithAnEmptySettingWritesTheDefaultFileAndAdoptsItsPath) {
    folder.write("local/Mirevane/Mirevane.json", R"({"holiday_file": ""})");
    holiday_download = {.text = "2027/1/1,元日\r\n", .address = "https://a.example/x.csv", .errors = {}};
    prompts.answers = {Answer::yes};
    start();
    click("update_holidays");
    ASSERT_EQ(prompts.shown_of("yes_no").size(), 1u);
    EXPECT_EQ(prompts.shown_of("yes_no")[0].title, "祝日ファイル更新");
    EXPECT_TRUE(std::filesystem::exists(data_path("syukujitsu.csv")));
    EXPECT_EQ(app->model().values().holiday_file, platform::path_to_utf8(data_path("syukujitsu.csv")));
    EXPECT_TRUE(app->model().changed());
    EXPECT_EQ(window->findChild<QLineEdit*>("holiday_file_entry")->text().toStdString(),
              platform::path_to_utf8(data_path("syukujitsu.csv")));
}

TEST_F(HolidayTabTest, AFailedDownloadSaysWhatEachAddressAnsweredAndChangesNothing) {
    write_holidays("2026/1/1,元日\r\n");
    holiday_download = {.text = std::nullopt,
                        .address = "",
                        .errors = {"https://a/x.csv\n  Not Found", "https://b/y.csv\n  timed out"}};
    prompts.answers = {Answer::yes};
    start();
    click("update_holidays_tab");
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "更新エラー");
    // Each address's error is listed in order, separated by a blank line.
    EXPECT_EQ(errors[0].text,
              "内閣府CSVのダウンロードまたは読み込みに失敗しました。\n\n"
              "https://a/x.csv\n  Not Found\n\nhttps://b/y.csv\n  timed out");
    // The old file is left byte for byte as it was.
    EXPECT_EQ(test_support::read_bytes(data_path("syukujitsu.csv")), "2026/1/1,元日\r\n");

    prompts.shown.clear();
    // The only yes was used by the first click, so this question is answered no and no second
    // download starts.
    click("update_holidays_tab");  // answered no
    EXPECT_EQ(holiday_downloads, 1) << "no download without a yes";
}

TEST_F(HolidayTabTest, AChosenFileIsLoadedWithAMessageAndMarksTheSettingsUnsaved) {
    write_holidays("2027/1/1,元日\r\n");
    folder.write("mine/old.csv", "2026/1/1,元日\r\n2026/5/5,こどもの日\r\n");
    const auto chosen = folder / "mine" / "old.csv";  // as the system's separators write it
    const auto broken = folder.write("mine/broken.csv", "名称だけ\r\n");
    // The file dialog answers in turn: cancelled, the two-entry file, then the broken file.
    prompts.chosen_files = {std::nullopt, QString::fromStdString(platform::path_to_utf8(chosen)),
                            QString::fromStdString(platform::path_to_utf8(broken))};
    prompts.answers = {Answer::no};
    start();

    click("select_holiday_file");  // cancelled
    EXPECT_FALSE(app->model().changed());
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The dialog records its title and filter joined by "|".
    EXPECT_EQ(prompts.shown[0].title, "祝日CSVファイルの選択|CSVファイル (*.csv)");

    click("select_holiday_file");
    EXPECT_TRUE(app->model().changed());
    EXPECT_EQ(app->model().values().holiday_file, platform::path_to_utf8(chosen));
    EXPECT_EQ(window->findChild<QLineEdit*>("holiday_file_entry")->text().toStdString(),
              platform::path_to_utf8(chosen));
    ASSERT_EQ(prompts.shown_of("info").size(), 1u);
    EXPECT_EQ(prompts.shown_of("info")[0].text,
              "祝日ファイルの読み込みが完了しました。\n登録された祝日: 2日分\n対象年: 2026年 - 2026年");
    // The loaded file holds two days, but the labels still count the one day of the file written
    // before start.
    EXPECT_EQ(label_text("holiday_count_label"), "登録件数：1日分") << "the labels wait for the next save";
    time.advance(100ms);
    // Loading a file with no holiday near brings the update offer, which the single no answers.
    EXPECT_EQ(prompts.shown_of("yes_no").size(), 1u) << "no holiday near: the offer follows the load";

    click("select_holiday_file");
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "読み込みエラー");
    EXPECT_EQ(errors[0].text,
              "祝日ファイルの読み込み中にエラーが発生しました。\nファイル形式を確認してください。\n"
              "エラー: 有効な祝日データが見つかりませんでした。");
    // After a failed load the calendar is left empty.
    EXPECT_TRUE(app->holidays().calendar().empty());
    time.advance(1s);
    EXPECT_EQ(prompts.shown_of("yes_no").size(), 1u) << "asked once per run";
}

TEST_F(HolidayTabTest, OpeningTheFolderMakesItFirstAndReportsAShellFailure) {
    // The folder lies two missing levels deep; it is created before the shell is asked to open it.
    const auto elsewhere = folder.path() / "new" / "place" / "holidays.csv";
    folder.write("local/Mirevane/Mirevane.json",
                 core::Json{{"holiday_file", platform::path_to_utf8(elsewhere)}}.dump());
    start();
    click("open_holiday_folder");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, platform::path_to_utf8(elsewhere.parent_path()));
    EXPECT_TRUE(std::filesystem::is_directory(elsewhere.parent_path()));
    EXPECT_TRUE(prompts.shown.empty());

    // A shell result of 2 is reported as an error message.
    shell.result = 2;
    click("open_holiday_folder");
    ASSERT_EQ(prompts.shown_of("error").size(), 1u);
    EXPECT_EQ(prompts.shown_of("error")[0].title, "エラー");
    EXPECT_TRUE(prompts.shown_of("error")[0].text.startsWith("フォルダを開けませんでした: "));
}

TEST_F(HolidayTabTest, TheSidebarShowsTodaysUseWithTheLimitAsTheEntriesStand) {
    // Only today's entry counts, and seconds are truncated to whole minutes: 1259 seconds show as
    // 20 minutes. The 9999 of the day before is not shown.
    folder.write("local/Mirevane/Mirevane_available_time_usage.json",
                 R"({"version": 1, "dates": {"2026-12-13": 9999, "2026-12-14": 1259}})");
    start();
    const auto usage = [&] { return label_text("sidebar_available"); };
    EXPECT_EQ(usage(), "制限時間外（今日）：20分（上限なし）");

    app->model().edit([](core::EditableSettings& values) {
        values.available_time_enabled = true;
        values.minutes_by_day[1] = "90";  // Monday
    });
    ASSERT_TRUE(app->save_settings_and_clear_flag());
    // The save rebuilds the window, and the deferred deletions must run before the sidebar label
    // found by name is the new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window content before the save
    EXPECT_EQ(usage(), "制限時間外（今日）：20分／90分");
}

}  // namespace

namespace {

// Skipped unless RAVIK_SCREENSHOT_DIR is set. Each holiday-file state is pictured on the
// notebook's third page, and the current state is also pictured on the first page.
TEST_F(HolidayTabTest, Screenshots) {
    const QString directory = qEnvironmentVariable("RAVIK_SCREENSHOT_DIR");
    if (directory.isEmpty()) {
        GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
    }
    const struct {
        const char* name;
        const char* file;  // nullptr: no file
    } states[] = {
        {"missing", nullptr},
        {"no_dates", "国民の祝日・休日月日,国民の祝日・休日名称\r\n"},
        {"outdated", "2025/1/1,元日\r\n2026/1/1,元日\r\n"},
        {"current", "2026/12/14,x\r\n2027/1/1,元日\r\n"},
    };
    for (const auto& state : states) {
        std::filesystem::remove(data_path("syukujitsu.csv"));
        if (state.file != nullptr) {
            write_holidays(state.file);
        }
        start();
        window->findChild<QTabWidget*>("notebook")->setCurrentIndex(2);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(directory + "/mirevane_holidays_" + state.name + ".png"));
        // Only the current file makes today a holiday, so only then is the basic tab's today label
        // worth a picture.
        if (std::string_view(state.name) == "current") {
            window->findChild<QTabWidget*>("notebook")->setCurrentIndex(0);
            QApplication::processEvents();
            EXPECT_TRUE(window->grab().save(directory + "/mirevane_basic_holiday_today.png"));
        }
        app.reset();
        window.reset();
    }
}

}  // namespace
