#include <gtest/gtest.h>

#include "core/schedule/holiday_messages.h"
#include "support/widgets/monitor_fixture.h"

namespace {

using namespace std::chrono_literals;
using Answer = core_widgets::Prompts::Answer;

// The monitor starts on Monday 2026-12-14 at noon; 90 days later is 2027-03-14.
class MonitorHolidays : public test_support::MonitorFixture {
  protected:
    void write_holidays(const std::string& content) {
        std::filesystem::create_directories(folder / "Mirevane");
        folder.write("Mirevane/syukujitsu.csv", content);
    }
};

TEST_F(MonitorHolidays, TheUpdateQuestionComesOnceAfterStartWhenNoHolidayIsNear) {
    const struct {
        const char* file;  // nullptr: no file
        bool asked;
    } cases[] = {
        {"2026/1/1,元日\n", true},               // only past holidays
        {"2027/3/15,x\n", true},                 // 91 days ahead
        {"2027/3/14,x\n", false},                // 90 days ahead
        {"2026/12/14,x\n", false},               // today
        {"国民の祝日・休日月日,名称\n", false},  // an empty calendar never asks
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file == nullptr ? "no file" : c.file);
        std::filesystem::remove(data_path("syukujitsu.csv"));
        if (c.file != nullptr) {
            write_holidays(c.file);
        }
        prompts.shown.clear();
        start();
        time.advance(299ms);
        EXPECT_TRUE(prompts.shown.empty()) << "not before 300 ms";
        time.advance(1ms);
        const auto questions = prompts.shown_of("yes_no");
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(questions[0].title, "祝日ファイル更新の確認");
            EXPECT_EQ(questions[0].text.toStdString(), core::holiday_update_question(90));
        }
        time.advance(60s);
        EXPECT_EQ(prompts.shown_of("yes_no").size(), c.asked ? 1u : 0u) << "considered once per run";
        EXPECT_EQ(holiday_downloads, 0) << "answered no";
        app.reset();
    }
}

TEST_F(MonitorHolidays, AYesDownloadsWhileNoTickRunsAndTheNewFileCountsAtOnce) {
    write_holidays("2026/1/1,元日\r\n");
    holiday_download = {
        .text = "国民の祝日・休日月日,名称\r\n2027/1/1,元日\r\n", .address = "https://b/y.csv", .errors = {}};
    prompts.answers = {Answer::yes};
    start();
    time.advance(300ms);

    ASSERT_EQ(holiday_downloads, 1);
    EXPECT_EQ(ticks_pending_during_download, 0u) << "the tick waits for the download";
    EXPECT_TRUE(tick_just_scheduled()) << "and comes a full interval after it";
    EXPECT_EQ(test_support::read_bytes(data_path("syukujitsu.csv")),
              "\xEF\xBB\xBF国民の祝日・休日月日,名称\r\n2027/1/1,元日\r\n");
    EXPECT_EQ(app->holidays().dates(), std::vector<std::string>{"2027-01-01"});
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "祝日ファイル更新");
    EXPECT_EQ(infos[0].text, "祝日ファイルを更新しました。\n監視を継続します。");
}

TEST_F(MonitorHolidays, AFailedDownloadListsEveryAddressAndLeavesTheFileAlone) {
    write_holidays("2026/1/1,元日\r\n");
    holiday_download = {.text = std::nullopt,
                        .address = "",
                        .errors = {"https://a/x.csv\n  Not Found", "https://b/y.csv\n  Connection refused"}};
    prompts.answers = {Answer::yes};
    start();
    time.advance(300ms);

    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "祝日ファイル更新エラー");
    EXPECT_EQ(errors[0].text,
              "祝日CSVのダウンロードまたは読み込みに失敗しました。\n\n"
              "https://a/x.csv\n  Not Found\n\nhttps://b/y.csv\n  Connection refused");
    EXPECT_EQ(test_support::read_bytes(data_path("syukujitsu.csv")), "2026/1/1,元日\r\n");
    EXPECT_EQ(app->holidays().dates(), std::vector<std::string>{"2026-01-01"});
    EXPECT_TRUE(tick_just_scheduled());
}

TEST_F(MonitorHolidays, ATargetFolderThatCannotBeMadeStopsTheDownloadBeforeItStarts) {
    folder.write("plain", "x");
    write_settings({{"holiday_file", platform::path_to_utf8(folder / "plain" / "sub" / "syukujitsu.csv")}});
    start();
    EXPECT_FALSE(app->holiday_update().update_from_cabinet_office());
    EXPECT_EQ(holiday_downloads, 0);
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "祝日ファイル更新エラー");
    EXPECT_TRUE(errors[0].text.startsWith("祝日CSVの保存中にエラーが発生しました。\n\n"))
        << errors[0].text.toStdString();
}

TEST_F(MonitorHolidays, EveryTickReadsTheFileSoAHolidayOnlyRuleAppliesOnAHoliday) {
    core::Json document = rules("00:00", "23:59");
    for (auto& [key, value] : document["rules"][0]["days"].items()) {
        value = key == "hol";
    }
    write_settings(document);
    start();
    EXPECT_FALSE(countdown_opened()) << "Monday is no holiday yet";

    write_holidays("2026/12/14,振替休日\n");
    time.advance(5s);
    EXPECT_TRUE(countdown_opened()) << "the next tick reads the file and today counts as a holiday";
}

}  // namespace
