// A save of the settings program with the notices card: the entries checked before anything is written,
// the notices file written byte for byte with the settings document through the same replacing write, or
// nothing written at all.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/settings/notice_settings.h"
#include "settings/notices/notice_entries.h"
#include "support/core/temp_folder.h"
#include "support/widgets/notices_tab_fixture.h"

namespace {

using test_support::Leads;
using test_support::NoticesTabTest;

// The one error text a refused save must show, compared exactly against the prompt recorded in the
// refused case below.
const QString LEADS_ERROR = QStringLiteral("お知らせの時間は1〜60分で入力してください。");

// Saves what the entries hold: the file is written byte for byte, or an error is shown and nothing at all
// is written.
TEST_F(NoticesTabTest, ASaveChecksTheEntriesAndWritesTheFileOrNothing) {
    // Each case gives the switch state and the three typed entries, the exact bytes the notices
    // file must hold afterwards, and the entries as shown once the save has rebuilt the tab. For
    // example, typed "1", "60", "15" is expected as [60, 15, 1] and shown back as "60", "15", "1":
    // sorted largest first and moved up into the first entries.
    const struct {
        const char* what;
        bool enabled;
        Leads typed;
        std::optional<std::string> file;  // none: the save is refused
        // The entries as shown after the save; for the refused case they are the typed values,
        // untouched.
        Leads shown_after;
    } cases[] = {
        {"the first tick's lead times",
         true,
         {"10", "1", ""},
         R"({"version": 1, "enabled": true, "lead_minutes": [10, 1]})",
         {"10", "1", ""}},
        {"one lead time in the last entry",
         true,
         {"", "", "45"},
         R"({"version": 1, "enabled": true, "lead_minutes": [45]})",
         {"45", "", ""}},
        {"three, written largest first",
         true,
         {"1", "60", "15"},
         R"({"version": 1, "enabled": true, "lead_minutes": [60, 15, 1]})",
         {"60", "15", "1"}},
        {"a repeated lead time is dropped",
         true,
         {"5", "5", "2"},
         R"({"version": 1, "enabled": true, "lead_minutes": [5, 2]})",
         {"5", "2", ""}},
        {"switched on with every entry empty", true, {"", "", ""}, std::nullopt, {"", "", ""}},
        {"switched off: the lead times are kept",
         false,
         {"20", "", ""},
         R"({"version": 1, "enabled": false, "lead_minutes": [20]})",
         {"20", "", ""}},
        {"switched off and empty: not checked",
         false,
         {"", "", ""},
         R"({"version": 1, "enabled": false, "lead_minutes": []})",
         {"", "", ""}},
    };
    // Each case starts a fresh program with start_with and ends with stop(), so no case sees
    // another's files or windows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A save before: both files there, for a refused save to leave as they are.
        start_with(R"({"version": 1, "enabled": true, "lead_minutes": [30]})");
        // Editing countdown_seconds gives the model a change, so the preparatory save below has
        // something to write.
        app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
        // The preparatory save must succeed so that both files exist; the refused case is then
        // checked against them.
        ASSERT_TRUE(app->save_settings_and_clear_flag());
        // A save rebuilds the window. Sending the posted deferred deletes lets the old widgets go
        // before the entries are looked up again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The settings document's bytes before the case's own edit. The refused case must match
        // them exactly, and an accepted case must differ from them.
        const std::string settings_before = test_support::read_bytes(data_path("Mirevane.json"));
        // The preparatory save leaves this flag behind; removing it shows that a refused save
        // creates none.
        std::filesystem::remove(data_path("ravik_resume_now.flag"));
        // Monitor starts counted so far, so a refused save can be shown to start none.
        const std::size_t starts_before = monitor_starts();

        enter(c.enabled, c.typed);
        // "25" rather than the "20" saved above, so an accepted save must change the settings
        // document's bytes, which the EXPECT_NE below relies on.
        app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "25"; });
        // Clicking the button, rather than calling the save directly, runs the check of the
        // entries as the user's save would.
        save_button()->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.file) {
            EXPECT_TRUE(prompts.shown_of("error").empty());
            // Compares the whole file content, so key order, spacing and the sorted lead list must
            // match byte for byte.
            EXPECT_EQ(notices_file(), c.file);
            EXPECT_NE(test_support::read_bytes(data_path("Mirevane.json")), settings_before);
            EXPECT_FALSE(app->model().changed());
            // The accepted save rebuilds the window, and the rebuilt notebook must open on the
            // notices tab again.
            EXPECT_EQ(notebook()->currentIndex(), NOTICES_TAB) << "rebuilt on the same tab";
        } else {
            const auto errors = prompts.shown_of("error");
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].title, QStringLiteral("エラー"));
            EXPECT_EQ(errors[0].text, LEADS_ERROR);
            // The notices file still holds the preparatory save's bytes: it is neither emptied nor
            // rewritten.
            EXPECT_EQ(notices_file(), R"({"version": 1, "enabled": true, "lead_minutes": [30]})");
            EXPECT_EQ(test_support::read_bytes(data_path("Mirevane.json")), settings_before);
            EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag")));
            EXPECT_EQ(monitor_starts(), starts_before);
            // The model stays marked changed, so the typed entries are still pending after the
            // refusal.
            EXPECT_TRUE(app->model().changed());
        }
        // In either outcome, the replacing write's temporary file must not be left behind.
        EXPECT_FALSE(std::filesystem::exists(data_path("Mirevane_notices.json.tmp")));
        EXPECT_EQ(notices_switch()->isChecked(), c.enabled);
        EXPECT_EQ(leads(), leads(c.shown_after));
        // Ends this case's program before the next case's start_with.
        stop();
    }
}

// Without a notices file and without a tick of the switch, a save writes the settings document but
// creates no notices file.
TEST_F(NoticesTabTest, NoFileIsMadeForNoticesNeverSwitchedOn) {
    start_with();
    // A change for the save to write, so the settings document is created.
    app->model().edit([](core::EditableSettings& values) { values.countdown_seconds = "20"; });
    save_button()->click();
    EXPECT_TRUE(std::filesystem::exists(data_path("Mirevane.json")));
    EXPECT_EQ(notices_file(), std::nullopt);
}

TEST_F(NoticesTabTest, AFailedWriteOfTheNoticesFileIsReportedAndTheSaveStops) {
    start_with();
    // A folder where the file should go: it cannot be replaced.
    std::filesystem::create_directories(data_path("Mirevane_notices.json"));
    // The first tick fills in lead times (10 and 1, as the tab tests show), so the entries pass
    // the check and the save reaches the write.
    notices_switch()->click();
    save_button()->click();
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, QStringLiteral("エラー"));
    // Only the prefix is checked; the rest of the text carries the failure's reason.
    EXPECT_TRUE(errors[0].text.startsWith(QStringLiteral("設定の保存に失敗しました: ")))
        << errors[0].text.toStdString();
    // The folder is still in place: the failed write removed nothing.
    EXPECT_TRUE(std::filesystem::is_directory(data_path("Mirevane_notices.json")));
    EXPECT_FALSE(std::filesystem::exists(data_path("ravik_resume_now.flag"))) << "the monitor is not asked";
    // Zero since the start: the failed save never reached the monitor.
    EXPECT_EQ(monitor_starts(), 0u);
    // The model stays marked changed, so the edit is still pending for another save.
    EXPECT_TRUE(app->model().changed());
}

// The rules the entries are read by, also for texts that cannot be typed.
TEST(NoticeEntries, TheSettingsASaveWritesOrNone) {
    using settings::NoticeEntries;
    // Each case gives the switch, the three entry texts, and the lead minutes notice_settings_of
    // must give, or nullopt for a refusal. Two cases show the rules at work. "007", "60", "7"
    // yields [60, 7]: "007" reads as 7 and the repeat is dropped. Switched off, "0", "61", "8"
    // yields [8]: out-of-range texts are dropped rather than refusing the save.
    const struct {
        bool enabled;
        Leads leads;
        std::optional<std::vector<int>> written;
    } cases[] = {
        {true, {"10", "1", ""}, std::vector{10, 1}}, {true, {"0", "", ""}, std::nullopt},
        {true, {"61", "10", ""}, std::nullopt},      {true, {"abc", "10", ""}, std::nullopt},
        {true, {"", "", ""}, std::nullopt},          {true, {"007", "60", "7"}, std::vector{60, 7}},
        {false, {"0", "61", "8"}, std::vector{8}},   {false, {"", "", ""}, std::vector<int>{}},
    };
    for (const auto& c : cases) {
        // Builds the entries directly, so texts that a keystroke check would never let through can
        // be given.
        const NoticeEntries entries{.enabled = c.enabled, .leads = {c.leads[0], c.leads[1], c.leads[2]}};
        // Names the case in failures, e.g. "on:10,1," for the first one.
        SCOPED_TRACE(std::string(c.enabled ? "on:" : "off:") + c.leads[0] + "," + c.leads[1] + "," +
                     c.leads[2]);
        const std::optional<core::NoticeSettings> settings = settings::notice_settings_of(entries);
        // Presence must match first; as an ASSERT, it stops the case before the dereference of
        // c.written below whenever the two disagree.
        ASSERT_EQ(settings.has_value(), c.written.has_value());
        if (settings) {
            EXPECT_EQ(settings->enabled, c.enabled);
            EXPECT_EQ(settings->lead_minutes, *c.written);
        }
    }
}

}  // namespace
