// A record file that cannot be read at the moment of a change: the change fails and the record keeps its
// past. Running out of file descriptors is a passing error every system can give; it is made here by lowering
// the process's limit to the descriptors already open.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>

#include "core/records/event_record.h"
#include "core/records/usage_history.h"
#include "support/core/temp_folder.h"

namespace {

// While it lives, no further file can be opened (EMFILE).
class NoFileCanBeOpened {
  public:
    NoFileCanBeOpened() {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowest_free);
        rlimit lowered = before_;
        lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFileCanBeOpened() { ::setrlimit(RLIMIT_NOFILE, &before_); }
    NoFileCanBeOpened(const NoFileCanBeOpened&) = delete;
    NoFileCanBeOpened& operator=(const NoFileCanBeOpened&) = delete;

  private:
    rlimit before_{};
};

const core::LocalDateTime NOW = core::make_local_date_time(2026, 12, 17, 15, 2, 10);

TEST(RecordFileUnreadableForAMoment, AChangeFailsAndTheRecordKeepsItsPast) {
    test_support::TempFolder folder;
    const auto events = folder / core::EVENTS_FILE;
    const auto history = folder / core::USAGE_HISTORY_FILE;
    ASSERT_TRUE(core::append_event(events, core::monitor_started_event(NOW), NOW));
    ASSERT_TRUE(core::merge_into_usage_history(history, {{"2026-12-01", 5400}}));
    const std::string events_before = test_support::read_bytes(events);
    const std::string history_before = test_support::read_bytes(history);
    {
        const NoFileCanBeOpened no_file;
        const auto appended = core::append_event(events, core::settings_saved_event(NOW), NOW);
        const auto merged = core::merge_into_usage_history(history, {{"2026-12-02", 60}});
        ASSERT_FALSE(appended);
        ASSERT_FALSE(merged);
        EXPECT_EQ(appended.error().code, std::uint32_t{EMFILE});
    }
    EXPECT_EQ(test_support::read_bytes(events), events_before);
    EXPECT_EQ(test_support::read_bytes(history), history_before);

    ASSERT_TRUE(core::append_event(events, core::settings_saved_event(NOW), NOW)) << "once it can be read";
    EXPECT_EQ(core::read_events(events).size(), 2u);
}

}  // namespace
