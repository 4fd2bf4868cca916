// The card of the record of events on the settings program's fifth tab (newest first, a page at a time,
// cleared after a question) and the events the settings program adds to the record itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "core/records/event_record.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;

// The card sits on the notebook's fifth page. Tests write the record file before start() when the
// card must show it, and read it back through core::read_events to see what the program wrote.
class EventsRecordCard : public test_support::MirevaneFixture {
  protected:
    std::filesystem::path events_file() const { return data_path("Mirevane_events.json"); }

    void write_events(const std::vector<core::Event>& events) {
        // Creates the data folder first so the record file can be written even before the program
        // has started.
        std::filesystem::create_directories(data_path(""));
        folder.write("local/Mirevane/Mirevane_events.json", core::events_text(events));
    }
    // `count` events, a minute apart up to an hour before now, each telling its number in a time skip.
    std::vector<core::Event> numbered_events(int count) {
        std::vector<core::Event> events;
        // Numbers run oldest to newest: with count 250, event 1 lies 249 minutes before event 250,
        // which is one hour before now. Since time does not move, each call builds the same list.
        for (int number = 1; number <= count; ++number) {
            events.push_back(
                core::time_skip_event(time.now() - 1h - std::chrono::minutes(count - number), number));
        }
        return events;
    }
    void start_on_tab() {
        start();
        window->findChild<QTabWidget*>("notebook")->setCurrentIndex(4);
    }
    QTreeWidget* list() const { return window->findChild<QTreeWidget*>("events_list"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    // The rows shown: time and text.
    std::vector<std::pair<std::string, std::string>> rows() const {
        std::vector<std::pair<std::string, std::string>> shown;
        for (int index = 0; index < list()->topLevelItemCount(); ++index) {
            shown.emplace_back(list()->topLevelItem(index)->text(0).toStdString(),
                               list()->topLevelItem(index)->text(1).toStdString());
        }
        return shown;
    }
};

TEST_F(EventsRecordCard, ShowsTheEventsNewestFirstWithTheirTimeAndText) {
    const core::LocalDateTime now = time.now();
    write_events({core::monitor_started_event(now - 26h - 58min),
                  core::wrong_password_event(now - 2h, core::PASSWORD_AT_ADMIN_MENU),
                  core::override_granted_event(now - 3min, "30分")});
    start_on_tab();
    ASSERT_NE(list(), nullptr);
    // The expected times follow from the fixture's noon start: now minus 3 minutes shows as 11:57,
    // and now minus 26h58m falls on the previous day at 09:02. The start event's text is built
    // with `now` because its text does not depend on its time.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"12/14 11:57", core::event_text(core::override_granted_event(now - 3min, "30分"))},
        {"12/14 10:00", "管理者パスワードが違いました（管理者メニュー）"},
        {"12/13 09:02", core::event_text(core::monitor_started_event(now))},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(button("events_more")->isVisibleTo(window.get())) << "nothing more to show";
    EXPECT_EQ(window->findChild<QLabel*>("events_count")->text(), QStringLiteral("3件中 3件を表示"));
}

TEST_F(EventsRecordCard, AHundredAtATimeWithTheButtonForTheNext) {
    write_events(numbered_events(250));
    start_on_tab();
    const auto number_in = [&](int row) { return list()->topLevelItem(row)->text(1).toStdString(); };
    const struct {
        int rows;
        bool more;
    } pages[] = {{100, true}, {200, true}, {250, false}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.rows);
        ASSERT_EQ(list()->topLevelItemCount(), page.rows);
        EXPECT_EQ(number_in(0), core::event_text(numbered_events(250)[249])) << "the newest on top";
        // The bottom row of a page with n rows is event index 250 - n; for example, 100 rows end
        // at index 150, which is number 151.
        EXPECT_EQ(number_in(page.rows - 1), core::event_text(numbered_events(250)[250 - page.rows]));
        EXPECT_EQ(button("events_more")->isVisibleTo(window.get()), page.more);
        EXPECT_EQ(window->findChild<QLabel*>("events_count")->text(),
                  QStringLiteral("250件中 %1件を表示").arg(page.rows));
        if (page.more) {
            EXPECT_EQ(button("events_more")->text(), QStringLiteral("さらに表示"));
            button("events_more")->click();
        }
    }
}

TEST_F(EventsRecordCard, ClearingAsksFirstAndOnYesLeavesTheOneEventThatSaysSo) {
    const struct {
        const char* what;
        core_widgets::Prompts::Answer answer;
        bool cleared;
    } cases[] = {
        {"no keeps them all", core_widgets::Prompts::Answer::no, false},
        {"yes clears them", core_widgets::Prompts::Answer::yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_events(numbered_events(150));
        const std::vector<core::Event> before = core::read_events(events_file());
        start_on_tab();
        // The list is widened to 150 rows before the question, so the no case can check that the
        // question leaves the list as shown.
        button("events_more")->click();
        prompts.answers = {c.answer};
        ASSERT_EQ(button("events_clear")->text(), QStringLiteral("記録を消去"));
        button("events_clear")->click();
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "yes_no");
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("出来事の記録をすべて消去しますか？"));
        if (c.cleared) {
            // After yes, the record file holds only the clearing event, stamped with the current
            // time.
            EXPECT_EQ(core::read_events(events_file()), std::vector{core::records_cleared_event(time.now())});
            EXPECT_EQ(
                rows(),
                (std::vector<std::pair<std::string, std::string>>{{"12/14 12:00", "記録が消去されました"}}));
            EXPECT_FALSE(button("events_more")->isVisibleTo(window.get()));
        } else {
            EXPECT_EQ(core::read_events(events_file()), before);
            EXPECT_EQ(list()->topLevelItemCount(), 150) << "as shown before the question";
        }
        // The window and app are torn down, their deferred deletions are run and the prompt log is
        // emptied, so the next case starts from a fresh program.
        app.reset();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts = {};
    }
}

TEST_F(EventsRecordCard, AFailureToClearIsShownAsAnErrorAndTheListStays) {
    start_on_tab();
    // A folder where the record should be: it can be neither read nor replaced.
    std::filesystem::create_directories(events_file() / "inside");
    prompts.answers = {core_widgets::Prompts::Answer::yes};
    button("events_clear")->click();
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, QStringLiteral("エラー"));
    EXPECT_TRUE(errors[0].text.startsWith(QStringLiteral("出来事の記録の消去に失敗しました: ")))
        << errors[0].text.toStdString();
    // The record could not be read either, so the list and the count label show an empty record
    // even though the clear failed.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(window->findChild<QLabel*>("events_count")->text(), QStringLiteral("記録はありません。"));
}

TEST_F(EventsRecordCard, ASuccessfulSaveIsRecordedAndShown) {
    start_on_tab();
    // Ninety seconds after the noon start, so the save event shows as 12:01.
    time.advance(90s);
    save_button()->click();
    // The save builds the window's content anew; running the deferred deletions removes the old
    // content, so the lookups below find the new list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::read_events(events_file()), std::vector{core::settings_saved_event(time.now())});
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), QStringLiteral("12/14 12:01"));
    EXPECT_EQ(list()->topLevelItem(0)->text(1).toStdString(),
              core::event_text(core::settings_saved_event(time.now())));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(EventsRecordCard, ASaveThatFailsIsNotRecorded) {
    start();
    // Nothing is written for an allowance the validation refuses.
    app->model().edit([](core::EditableSettings& values) {
        values.available_time_enabled = true;
        // Index 1 is Monday; with the allowance on, a zero there is refused, so the save fails
        // before any event is written.
        values.minutes_by_day[1] = "0";
    });
    EXPECT_FALSE(app->save_settings_and_clear_flag());
    ASSERT_EQ(prompts.shown_of("error").size(), 1u);
    EXPECT_TRUE(core::read_events(events_file()).empty());
}

TEST_F(EventsRecordCard, AnEventThatCannotBeWrittenIsAConsoleLineAndNoBox) {
    start();
    // A folder in place of the record file makes the event write fail, yet the save itself still
    // succeeds.
    std::filesystem::create_directories(events_file() / "inside");
    ASSERT_TRUE(app->save_settings_and_clear_flag());
    const auto line = std::find_if(console.begin(), console.end(), [](const std::string& text) {
        return text.starts_with("Failed to save event record: ");
    });
    ASSERT_NE(line, console.end());
    EXPECT_GT(line->size(), std::string("Failed to save event record: ").size()) << "with the reason";
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(EventsRecordCard, AWrongPasswordAtTheSettingsProgramIsRecordedWithItsPlace) {
    start();
    time.advance(30s);
    // The call is made directly, and the event records the settings program as the place.
    app->records().record_wrong_password();
    EXPECT_EQ(core::read_events(events_file()),
              std::vector{core::wrong_password_event(time.now(), core::PASSWORD_AT_SETTINGS_PROGRAM)});
    EXPECT_EQ(core::event_text(core::read_events(events_file()).at(0)),
              "管理者パスワードが違いました（設定プログラム）");
}

}  // namespace
