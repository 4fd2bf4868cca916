#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/monitor/admin_override_messages.h"
#include "core/monitor/admin_override_store.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/temp_folder.h"

namespace {

using core::LocalDateTime;
using test_support::read_bytes;

LocalDateTime at(int day, int hour, int minute, double second = 0) {
    return core::make_local_date_time(2026, 12, day, hour, minute, second);
}

// A store on a fresh data folder ("Mirevane" under a temporary LOCALAPPDATA), with its console lines and
// every end handed to the expiry hook kept.
class AdminOverrideStore : public testing::Test {
  protected:
    std::filesystem::path file() const { return temp / "Mirevane" / "Mirevane_admin_override.json"; }
    void write_file(const std::string& content) const {
        std::filesystem::create_directories(temp / "Mirevane");
        temp.write("Mirevane/Mirevane_admin_override.json", content);
    }

    test_support::TempFolder temp;
    test_support::FakeEnvironment environment{{{"LOCALAPPDATA", platform::path_to_utf8(temp.path())}}};
    core::DataFolder data_folder{core::ProgramKind::monitor, environment, temp / "bin"};
    std::vector<std::string> lines;
    // The ends of the overrides a look found over, which the tick writes off.
    std::vector<LocalDateTime> expired;
    core::AdminOverrideStore store{data_folder, [this](std::string_view line) { lines.emplace_back(line); }};

    // A look at the override as the tick takes it.
    bool active(LocalDateTime now) {
        const core::OverrideCheck check = store.check(now);
        if (check.ended_at) {
            expired.push_back(*check.ended_at);
        }
        return check.active;
    }
};

TEST_F(AdminOverrideStore, RestoringAtStart) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        bool restored;
        bool file_kept;
        std::optional<LocalDateTime> until;
        std::optional<std::string> mode;
    };
    const LocalDateTime now = at(14, 12, 0);
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::vector<Case> cases = {
        {"missing", std::nullopt, false, false, {}, {}},
        {"not JSON", "{\"until\": ", false, true, {}, {}},
        {"nested too deep", deep, false, true, {}, {}},
        {"not an object", R"(["2026-12-14T13:00:00"])", false, true, {}, {}},
        {"no end", R"({"version": 1, "mode": "timed"})", false, true, {}, {}},
        {"end not a date", R"({"mode": "timed", "until": "13:00"})", false, true, {}, {}},
        {"end impossible", R"({"mode": "timed", "until": "2026-12-14T25:00:00"})", false, true, {}, {}},
        {"end a number", R"({"mode": "timed", "until": 1800000000})", false, true, {}, {}},
        {"end passed", R"({"mode": "timed", "until": "2026-12-14T11:59:59"})", false, false, {}, {}},
        {"end now", R"({"mode": "timed", "until": "2026-12-14T12:00:00"})", false, false, {}, {}},
        {"end ahead", R"({"version": 1, "mode": "until_midnight", "until": "2026-12-15T00:00:00"})", true,
         true, at(15, 0, 0), "until_midnight"},
        {"mode missing", R"({"until": "2026-12-14T12:00:01"})", true, true, at(14, 12, 0, 1), "timed"},
        {"fraction and blank", R"({"mode": "timed", "until": "2026-12-14 12:30:00.25"})", true, true,
         at(14, 12, 30, 0.25), "timed"},
        {"date only", R"({"mode": "until_midnight", "until": "2026-12-15"})", true, true, at(15, 0, 0),
         "until_midnight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.set(at(20, 0, 0), "timed");  // whatever was in memory goes first
        if (c.content) {
            write_file(*c.content);
        } else {
            std::filesystem::remove(file());
        }

        EXPECT_EQ(store.load(now), c.restored);
        EXPECT_EQ(std::filesystem::exists(file()), c.file_kept);
        EXPECT_EQ(store.until(), c.until);
        EXPECT_EQ(store.mode(), c.mode);
        EXPECT_EQ(active(now), c.restored);
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(AdminOverrideStore, AnEndBeyondWhatItsModeCanGrantClearsTheOverride) {
    // At 12:00 a timed override ends at 18:00 at the latest, one until midnight at 00:00 the next day.
    const struct {
        const char* content;
        bool restored;
    } cases[] = {
        {R"({"mode": "timed", "until": "2026-12-14T18:00:00"})", true},
        {R"({"mode": "timed", "until": "2026-12-14T18:00:01"})", false},
        {R"({"until": "2026-12-14T18:00:00.000001"})", false},
        {R"({"mode": "until_midnight", "until": "2026-12-15T00:00:00"})", true},
        {R"({"mode": "until_midnight", "until": "2026-12-15T00:00:01"})", false},
        {R"({"mode": "forever", "until": "2026-12-14T19:00:00"})", false},
        {R"({"version": 1, "mode": "timed", "until": "9999-12-31T23:59:59"})", false},
        {R"({"version": 1, "mode": "until_midnight", "until": "9999-12-31T23:59:59"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        lines.clear();
        write_file(c.content);
        EXPECT_EQ(store.load(at(14, 12, 0)), c.restored);
        EXPECT_EQ(active(at(14, 12, 0)), c.restored);
        EXPECT_EQ(std::filesystem::exists(file()), c.restored);
        EXPECT_EQ(store.until().has_value(), c.restored);
        if (c.restored) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(lines[0].starts_with("Admin override until ")) << lines[0];
            EXPECT_TRUE(lines[0].ends_with(" ends later than any override can; clearing it.")) << lines[0];
        }
        EXPECT_TRUE(expired.empty()) << "nothing to write off: the monitor has only just started";
    }
}

TEST_F(AdminOverrideStore, AnUnreadableFileIsLeftAlone) {
    std::filesystem::create_directories(file());
    EXPECT_FALSE(store.load(at(14, 12, 0)));
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(active(at(14, 12, 0)));
}

TEST_F(AdminOverrideStore, TheFileHoldsVersionModeAndTheEndToTheSecond) {
    struct Case {
        LocalDateTime end;
        const char* mode;
        const char* bytes;
    };
    for (const Case& c :
         {Case{at(14, 12, 30, 45.999), "timed",
               "{\n  \"version\": 1,\n  \"mode\": \"timed\",\n  \"until\": \"2026-12-14T12:30:45\"\n}"},
          Case{at(15, 0, 0), "until_midnight",
               "{\n  \"version\": 1,\n  \"mode\": \"until_midnight\",\n  \"until\": "
               "\"2026-12-15T00:00:00\"\n}"}}) {
        EXPECT_TRUE(store.set(c.end, c.mode));
        EXPECT_EQ(read_bytes(file()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
        EXPECT_EQ(store.until(), c.end) << "memory keeps the fractions";

        core::AdminOverrideStore restarted(data_folder, nullptr);
        EXPECT_TRUE(restarted.load(at(14, 12, 0)));
        EXPECT_EQ(restarted.until(), LocalDateTime(std::chrono::floor<std::chrono::seconds>(c.end)));
        EXPECT_EQ(restarted.mode(), std::string(c.mode));
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(AdminOverrideStore, AnOverrideThatCannotBeStoredStillHoldsInMemory) {
    // A folder in the file's place (not empty, so that nothing takes it away) cannot be replaced by a file.
    std::filesystem::create_directories(file() / "inside");
    EXPECT_FALSE(store.set(at(14, 12, 30), "timed"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Failed to save admin override: ")) << lines[0];
    EXPECT_GT(lines[0].size(), std::string("Failed to save admin override: ").size())
        << "with the system's text";
    EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
    EXPECT_TRUE(active(at(14, 12, 29, 59.9)));
}

TEST_F(AdminOverrideStore, ClearingEndsTheOverrideAndDeletesItsFile) {
    ASSERT_TRUE(store.set(at(14, 12, 30), "timed"));
    store.clear();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(active(at(14, 12, 0)));
    EXPECT_EQ(store.until(), std::nullopt);
    EXPECT_EQ(store.mode(), std::nullopt);

    store.clear();  // no file: nothing to say
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(expired.empty()) << "a clear is no expiry";
}

TEST_F(AdminOverrideStore, AFileThatCannotBeDeletedIsReportedAndTheOverrideStillEnds) {
    ASSERT_TRUE(store.set(at(14, 12, 30), "timed"));
    std::filesystem::remove(file());
    std::filesystem::create_directories(file() / "inside");  // a folder with content is not removed
    store.clear();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Failed to clear admin override: ")) << lines[0];
    EXPECT_FALSE(active(at(14, 12, 0)));
}

TEST_F(AdminOverrideStore, TheFirstTestAtOrAfterTheEndEndsItAndMovesTheTickOriginToTheEnd) {
    struct Case {
        const char* name;
        LocalDateTime now;
        bool active;
    };
    const LocalDateTime end = at(14, 12, 30, 0.5);
    for (const Case& c : {Case{"just before", at(14, 12, 30, 0.499999), true}, Case{"at the end", end, false},
                          Case{"a tick later", at(14, 12, 30, 4.5), false},
                          Case{"after a long sleep", at(15, 8, 0), false}}) {
        SCOPED_TRACE(c.name);
        expired.clear();
        ASSERT_TRUE(store.set(end, "timed"));
        EXPECT_EQ(active(c.now), c.active);
        EXPECT_EQ(std::filesystem::exists(file()), c.active);
        EXPECT_EQ(expired, c.active ? std::vector<LocalDateTime>{} : std::vector{end});
        if (!c.active) {
            EXPECT_FALSE(active(c.now));
            EXPECT_EQ(expired.size(), 1u) << "told once";
        }
    }
}

TEST(NextMidnight, IsTheStartOfTheFollowingDay) {
    struct Case {
        LocalDateTime now;
        LocalDateTime midnight;
    };
    using core::make_local_date_time;
    for (const Case& c : {
             Case{at(14, 12, 0), at(15, 0, 0)},
             Case{at(14, 0, 0), at(15, 0, 0)},  // exactly midnight: a full day ahead
             Case{at(14, 23, 59, 59.999999), at(15, 0, 0)},
             Case{at(31, 23, 59, 30), make_local_date_time(2027, 1, 1)},
             Case{make_local_date_time(2028, 2, 28, 10, 0), make_local_date_time(2028, 2, 29)},
         }) {
        EXPECT_EQ(core::next_midnight(c.now), c.midnight) << core::format_date_time(c.now);
    }
}

TEST(OverrideMessages, NameTheEndAsMonthDayAndTime) {
    EXPECT_EQ(core::_timed_override_message("30分間", core::make_local_date_time(2026, 1, 5, 7, 8, 9.75)),
              (core::OverrideMessage{"一時利用を許可しました",
                                     "30分間の利用を許可しました。\n\n許可終了：01/05 07:08:09\n"
                                     "許可中は、現在および後から始まるすべての制限ルールと、\n"
                                     "1日の利用可能時間の上限を適用しません。\n"
                                     "許可中の利用は、1日の利用可能時間に加算されません。\n\n"
                                     "終了時に、その時点の最新設定で制限を再判定します。"}));
    EXPECT_EQ(core::_midnight_override_message(at(15, 0, 0)),
              (core::OverrideMessage{"翌日0時まで解除しました",
                                     "翌日0時まで、PCの利用制限を解除しました。\n\n解除終了：12/15 00:00:00\n"
                                     "解除中は、現在および後から始まるすべての制限ルールと、\n"
                                     "1日の利用可能時間の上限を適用しません。\n"
                                     "解除中の利用は、1日の利用可能時間に加算されません。\n\n"
                                     "翌日0時に解除を終了し、その時点の最新設定で制限を再判定します。"}));
}

}  // namespace
