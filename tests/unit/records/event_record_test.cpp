/*
 * Tests the event record: building each kind of event with its display text, checking events
 * against the details their kind requires, and writing them to a versioned JSON file. The append
 * path is tested for ordering by time, the cap on the newest entries, the 180-day age limit,
 * clearing, and a failed write. Foreign or hostile files must read as empty and be replaced on the
 * next append. The fixture gives each test a fresh temporary folder, so files never carry over
 * between tests.
 */
#include "core/records/event_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/temp_folder.h"

namespace {

using core::Event;
using core::LocalDateTime;

// The year is fixed at 2026 and seconds default to zero, so the tables can state moments briefly.
LocalDateTime at(unsigned month, unsigned day, int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, month, day, hour, minute, second);
}

// The fixed "now" shared by every test. Passing it to append_event makes the age limit independent
// of the real clock.
const LocalDateTime NOW = at(12, 17, 15, 2, 10);

class EventRecordTest : public testing::Test {
  protected:
    std::filesystem::path file() const { return folder / core::EVENTS_FILE; }

    test_support::TempFolder folder;
};

TEST_F(EventRecordTest, EachKindHasItsText) {
    // For every kind, the text must match, the event must be valid and keep its time, and it must
    // survive events_text followed by parse_events. The first in-session row shows the start cut
    // to the minute: 09:05:59 prints as 09:05, not rounded up.
    const struct {
        Event event;
        const char* text;
    } cases[] = {
        {core::monitor_started_event(NOW), "監視を開始しました"},
        {core::monitor_stopped_event(NOW), "監視を終了しました（ログオフ・シャットダウン）"},
        {core::monitor_ended_in_session_event(NOW, at(12, 17, 9, 5, 59), NOW),
         "監視が停止されていました（12/17 09:05〜12/17 15:02）"},
        {core::monitor_ended_in_session_event(NOW, at(1, 5, 23, 59), at(1, 6, 0, 1)),
         "監視が停止されていました（1/5 23:59〜1/6 00:01）"},
        {core::monitor_ended_unclean_event(NOW, at(12, 16, 22, 41, 30)),
         "前回の監視は正常に終了しませんでした（最後の確認: 12/16 22:41）"},
        {core::wrong_password_event(NOW, core::PASSWORD_AT_ADMIN_MENU),
         "管理者パスワードが違いました（管理者メニュー）"},
        {core::wrong_password_event(NOW, core::PASSWORD_AT_SETTINGS_PROGRAM),
         "管理者パスワードが違いました（設定プログラム）"},
        {core::override_granted_event(NOW, "10分"), "時間延長: 10分"},
        {core::override_granted_event(NOW, "今日の24時まで"), "時間延長: 今日の24時まで"},
        {core::override_granted_event(NOW, "5分後に再確認"), "時間延長: 5分後に再確認"},
        {core::settings_saved_event(NOW), "設定が保存されました"},
        {core::time_skip_event(NOW, 3600), "時刻の変更を検出しました（3600秒）"},
        {core::time_skip_event(NOW, -61), "時刻の変更を検出しました（-61秒）"},
        {core::guard_restored_event(NOW), "見張りの設定が消されていたため、元に戻しました"},
        {core::records_cleared_event(NOW), "記録が消去されました"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::event_text(c.event), c.text) << c.event.kind;
        EXPECT_TRUE(core::is_valid_event(c.event)) << c.text;
        EXPECT_EQ(c.event.at, NOW) << c.text;
        // Written and read back, it is the same event.
        EXPECT_EQ(core::parse_events(core::events_text({c.event})), std::vector<Event>{c.event}) << c.text;
    }
    // Every label in OVERRIDE_LABELS must be accepted, while an unlisted label such as the one in
    // the next test is rejected.
    for (const auto label : core::OVERRIDE_LABELS) {
        EXPECT_TRUE(core::is_valid_event(core::override_granted_event(NOW, label))) << label;
    }
}

TEST_F(EventRecordTest, EventsWithoutTheirKindsDetailsAreNotValid) {
    // The cases are: an unknown kind, an empty kind, an unlisted place or label, a detail set its
    // kind does not accept, a time written with a space, non-integer or empty seconds, and a
    // five-digit year. append_event refuses each one before any file is created.
    const Event cases[] = {
        Event{.at = NOW, .kind = "monitor_paused", .detail = {}},
        Event{.at = NOW, .kind = "", .detail = {}},
        core::wrong_password_event(NOW, "どこか"),
        core::override_granted_event(NOW, "2時間"),
        Event{.at = NOW, .kind = "monitor_ended_in_session", .detail = {{"from", "2026-12-17T15:02:10"}}},
        Event{.at = NOW, .kind = "monitor_ended_unclean", .detail = {{"from", "2026-12-17 15:02:10"}}},
        Event{.at = NOW, .kind = "time_skip", .detail = {{"seconds", "1.5"}}},
        Event{.at = NOW, .kind = "time_skip", .detail = {{"seconds", ""}}},
        Event{.at = core::make_local_date_time(10000, 1, 1), .kind = "monitor_started", .detail = {}},
    };
    for (const auto& event : cases) {
        EXPECT_FALSE(core::is_valid_event(event)) << event.kind;
        EXPECT_FALSE(core::append_event(file(), event, NOW)) << event.kind;
        EXPECT_FALSE(std::filesystem::exists(file())) << event.kind << ": nothing written";
    }
}

TEST_F(EventRecordTest, IsWrittenOneEventALineOldestFirst) {
    // This event is appended first but has the later time, yet the file lists it second: events
    // are kept sorted by time. Its 0.75 s fraction is cut, so it is written as 15:03:00.
    ASSERT_TRUE(core::append_event(
        file(), core::wrong_password_event(at(12, 17, 15, 3, 0.75), "管理者メニュー"), NOW));
    ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(at(12, 17, 15, 2, 10)), NOW));
    // The expected text shows one event per line inside a fixed indentation, with "detail" always
    // present, even when empty.
    EXPECT_EQ(test_support::read_bytes(file()),
              "{\n  \"version\": 1,\n  \"events\": [\n"
              "    {\"at\": \"2026-12-17T15:02:10\", \"kind\": \"monitor_started\", \"detail\": {}},\n"
              "    {\"at\": \"2026-12-17T15:03:00\", \"kind\": \"wrong_password\", \"detail\": {\"where\": "
              "\"管理者メニュー\"}}\n  ]\n}");
    // An empty list still writes the version and an empty events array.
    EXPECT_EQ(core::events_text({}), "{\n  \"version\": 1,\n  \"events\": []\n}");
}

TEST_F(EventRecordTest, AppendsKeepTheOrderOfTimeAndOfAppendsAtTheSameMoment) {
    ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(at(12, 17, 9, 0)), NOW));
    ASSERT_TRUE(core::append_event(file(), core::settings_saved_event(at(12, 17, 10, 0)), NOW));
    // This event has the same 10:00 time as the one before it and stays after it, so the sort
    // keeps append order for equal times. The 08:00 event appended next still moves to the front.
    ASSERT_TRUE(core::append_event(file(), core::guard_restored_event(at(12, 17, 10, 0)), NOW));
    ASSERT_TRUE(core::append_event(file(), core::time_skip_event(at(12, 17, 8, 0), -7200), NOW));
    std::vector<std::string> kinds;
    for (const auto& event : core::read_events(file())) {
        kinds.push_back(event.kind);
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"time_skip", "monitor_started", "settings_saved", "guard_restored"}));
}

TEST_F(EventRecordTest, KeepsThe1000NewestEventsOfTheLast180Days) {
    std::vector<Event> full;
    // 1000 events a minute apart, all before NOW, fill the file to EVENTS_MAX_COUNT. One more
    // append must drop only full[0], the oldest.
    for (int i = 0; i < 1000; ++i) {
        full.push_back(core::settings_saved_event(NOW - std::chrono::minutes(1000 - i)));
    }
    folder.write(core::EVENTS_FILE, core::events_text(full));
    ASSERT_EQ(core::read_events(file()), full);
    ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(NOW), NOW));
    const auto events = core::read_events(file());
    ASSERT_EQ(events.size(), core::EVENTS_MAX_COUNT);
    EXPECT_EQ(events.front(), full[1]) << "the oldest dropped";
    EXPECT_EQ(events.back(), core::monitor_started_event(NOW));

    // The age limit applies only on append: a read keeps all three events. The append drops the
    // one a second past 180 days and keeps the one exactly at the limit. The event an hour after
    // NOW is kept and sorted last.
    const LocalDateTime limit = NOW - std::chrono::days(180);
    folder.write(core::EVENTS_FILE,
                 core::events_text({core::settings_saved_event(limit - std::chrono::seconds(1)),
                                    core::settings_saved_event(limit),
                                    core::settings_saved_event(NOW + std::chrono::hours(1))}));
    EXPECT_EQ(core::read_events(file()).size(), 3u) << "a reading drops none by age";
    ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(NOW), NOW));
    EXPECT_EQ(core::read_events(file()),
              (std::vector<Event>{core::settings_saved_event(limit), core::monitor_started_event(NOW),
                                  core::settings_saved_event(NOW + std::chrono::hours(1))}))
        << "180 days old is kept, a second more is not; a moment after now (a clock set back) stays";
}

TEST_F(EventRecordTest, AHostileFileReadsAsNoEventsAndIsReplacedByTheNextAppend) {
    // 200 opening brackets followed by 200 closing ones, deep enough to be refused as too deeply
    // nested.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no object", R"([{"at": "2026-12-17T15:02:10", "kind": "monitor_started", "detail": {}}])"},
        {"no JSON", R"({"version": 1, "events": [)"},
        {"empty", ""},
        {"another version", R"({"version": 2, "events": []})"},
        {"events no list", R"({"version": 1, "events": {"0": {}}})"},
        {"nested deeply", R"({"version": 1, "events": )" + deep + "}"},
        {"invalid UTF-8",
         "{\"version\": 1, \"events\": [{\"at\": \"2026-12-17T15:02:10\", \"kind\": \"monitor_started\", "
         "\"detail\": {\"x\": \"\xc3\x28\"}}]}"},
        {"huge", R"({"version": 1, "events": [], "x": ")" + std::string(600 * 1024, 'x') + "\"}"},
    };
    // Each case must read as no events: a wrong top-level shape, truncated JSON, empty text,
    // another version, events not a list, deep nesting, a bad UTF-8 sequence inside a string, and
    // a file over 600 KiB. The next append must then succeed and leave a file holding only the new
    // event.
    for (const auto& c : cases) {
        folder.write(core::EVENTS_FILE, c.text);
        EXPECT_TRUE(core::read_events(file()).empty()) << c.what;
        ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(NOW), NOW)) << c.what;
        EXPECT_EQ(test_support::read_bytes(file()), core::events_text({core::monitor_started_event(NOW)}))
            << c.what;
    }
}

TEST_F(EventRecordTest, EntriesThatAreNoValidEventsAreLeftOut) {
    // Bad entries are left out one at a time rather than rejecting the whole file. These include
    // wrong types, a time with a space, fractional seconds, a numeric time, an unknown kind, a
    // required detail that is missing, and month 13.
    folder.write(core::EVENTS_FILE, R"({"version": 1, "events": [
        {"at": "2026-12-17T15:02:10", "kind": "monitor_started", "detail": {}},
        {"at": "2026-12-17T15:02:11", "kind": "monitor_started"},
        {"at": "2026-12-17T15:02:12", "kind": "wrong_password", "detail": {"where": "設定プログラム", "x": 1}},
        "monitor_started", 7, null, [],
        {"at": "2026-12-17 15:02:13", "kind": "monitor_started", "detail": {}},
        {"at": "2026-12-17T15:02:13.5", "kind": "monitor_started", "detail": {}},
        {"at": 1797000000, "kind": "monitor_started", "detail": {}},
        {"at": "2026-12-17T15:02:14", "kind": ["monitor_started"], "detail": {}},
        {"at": "2026-12-17T15:02:15", "kind": "monitor_started", "detail": []},
        {"at": "2026-12-17T15:02:16", "kind": "wrong_password", "detail": {"where": 1}},
        {"at": "2026-12-17T15:02:17", "kind": "override_granted", "detail": {}},
        {"at": "2026-12-17T15:02:18", "kind": "unknown_kind", "detail": {}},
        {"at": "2026-13-17T15:02:19", "kind": "monitor_started", "detail": {}}
    ]})");
    // Only the first three entries survive. The second has no "detail" and reads as an empty one.
    // The third loses its extra "x" member.
    EXPECT_EQ(
        core::read_events(file()),
        (std::vector<Event>{core::monitor_started_event(NOW),
                            core::monitor_started_event(NOW + std::chrono::seconds(1)),
                            core::wrong_password_event(NOW + std::chrono::seconds(2), "設定プログラム")}))
        << "a missing detail is none; details the kind does not know are dropped";
}

TEST_F(EventRecordTest, ClearingLeavesOnlyTheEventThatSaysSo) {
    ASSERT_TRUE(core::append_event(file(), core::monitor_started_event(at(12, 17, 9, 0)), NOW));
    ASSERT_TRUE(core::append_event(file(), core::settings_saved_event(at(12, 17, 10, 0)), NOW));
    // Clearing replaces every past event with one records_cleared event stamped with the given
    // time.
    ASSERT_TRUE(core::clear_events(file(), NOW));
    EXPECT_EQ(core::read_events(file()), std::vector<Event>{core::records_cleared_event(NOW)});
}

TEST_F(EventRecordTest, AFailedWriteFailsWithTheSystemsReasonAndLeavesTheFile) {
    // A folder created where the file should be makes the write fail.
    std::filesystem::create_directories(file() / "inside");
    const auto appended = core::append_event(file(), core::monitor_started_event(NOW), NOW);
    ASSERT_FALSE(appended);
    // The error carries a non-empty text from the system, and the folder is left in place.
    EXPECT_FALSE(appended.error().text.empty());
    EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
    // A missing file reads as no events rather than as an error.
    EXPECT_TRUE(core::read_events(folder / "missing.json").empty());
}

}  // namespace
