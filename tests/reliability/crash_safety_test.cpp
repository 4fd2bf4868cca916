// Every file the programs write, written over and over by its real writer in a process that is killed at a
// random moment, again and again: afterwards the file is the previous or the new document, whole, and the
// programs' readers take it.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "data_files.h"
#include "support/core/temp_folder.h"
#include "writer_process.h"

namespace {

using reliability::DataFile;
using reliability::ReadBack;

constexpr int KILLS = 200;
// A write that reaches the disk takes from half a millisecond to some milliseconds; the kills spread over
// the first few writes of a round.
constexpr int LONGEST_DELAY_MICROSECONDS = 5'000;

class CrashSafetyTest : public testing::TestWithParam<std::string> {};

TEST_P(CrashSafetyTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewDocument) {
    const DataFile file = reliability::written_file(GetParam());
    const test_support::TempFolder root;
    ASSERT_EQ(file.write(root.path(), 0), std::nullopt);
    const auto target = file.path(root.path());
    // The kills spread over several whole writes: a write flushed to a slow or busy disk may take longer
    // than the usual delays.
    std::chrono::microseconds slowest_write{0};
    for (int i = 0; i < 5; ++i) {
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(file.write(root.path(), 0), std::nullopt);
        slowest_write = std::max(slowest_write, std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::steady_clock::now() - started));
    }
    const int longest_delay =
        std::max(LONGEST_DELAY_MICROSECONDS, static_cast<int>(4 * slowest_write.count()));

    reliability::WriterProcess writers({file.name, root.path().string(), "serve"});
    ASSERT_TRUE(writers.started());

    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(file.name)));
    std::uniform_int_distribution<int> delay(0, longest_delay);
    int seen[2] = {0, 0};
    int last_version = 0;
    int failures = 0;
    for (int kill = 0; kill < KILLS && failures < 3; ++kill) {
        // The hand-off files are taken away by their readers: each round starts from a whole file.
        if (!std::filesystem::exists(target)) {
            ASSERT_EQ(file.write(root.path(), last_version), std::nullopt);
        }
        // The first write of a round changes the content.
        ASSERT_TRUE(writers.send("round " + std::to_string(1 - last_version)));
        std::string line;
        ASSERT_TRUE(writers.wait_for_line(line) && line.starts_with("writing "))
            << "no writer started: " << line;
        const pid_t writer = static_cast<pid_t>(std::stol(line.substr(8)));
        const int waited = delay(random);
        ::usleep(static_cast<useconds_t>(waited));
        ::kill(writer, SIGKILL);
        ASSERT_TRUE(writers.send("reap") && writers.wait_for_line(line));
        ASSERT_EQ(line, "ended " + std::to_string(128 + SIGKILL)) << "the writer stopped by itself";

        for (const auto& reader : file.readers) {
            const ReadBack read = reader.read(root.path());
            if (read.outcome == ReadBack::Outcome::read && read.version) {
                ++seen[*read.version];
                last_version = *read.version;
                continue;
            }
            ++failures;
            ADD_FAILURE() << "kill " << kill << " after " << waited << " µs: " << reader.name << " got "
                          << reliability::describe(read);
        }
    }
    // The kills met both versions, so they landed in different writes.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // Nothing gathers beside the file but the temporary file that the next write takes over.
    for (const auto& name : reliability::file_names_in(target.parent_path())) {
        EXPECT_TRUE(name == target.filename().string() || name == target.filename().string() + ".tmp")
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafetyTest, testing::ValuesIn(reliability::written_file_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
