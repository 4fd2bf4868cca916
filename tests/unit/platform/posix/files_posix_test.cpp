// What a replacing write asks of the system on POSIX, watched by standing in for rename and fsync in this
// test program (each passes the call on to the C library): whether the folder is flushed after the rename,
// so that a power loss cannot bring the previous file back.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

namespace {

std::mutex calls_mutex;
std::vector<std::string>* recorded_calls = nullptr;

void record(const std::string& call) {
    const std::lock_guard lock(calls_mutex);
    if (recorded_calls != nullptr) {
        recorded_calls->push_back(call);
    }
}

std::string path_of(int fd) {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? "descriptor " + std::to_string(fd) : path.string();
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The rename and fsync calls made while it lives, in order.
class RecordedCalls {
  public:
    RecordedCalls() {
        const std::lock_guard lock(calls_mutex);
        recorded_calls = &calls_;
    }
    ~RecordedCalls() {
        const std::lock_guard lock(calls_mutex);
        recorded_calls = nullptr;
    }
    RecordedCalls(const RecordedCalls&) = delete;
    RecordedCalls& operator=(const RecordedCalls&) = delete;

    std::vector<std::string> taken() {
        const std::lock_guard lock(calls_mutex);
        return std::move(calls_);
    }

  private:
    std::vector<std::string> calls_;
};

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto call = real<int (*)(const char*, const char*)>("rename");
    record("rename " + std::filesystem::path(from).filename().string() + " -> " +
           std::filesystem::path(to).filename().string());
    return call(from, to);
}

extern "C" int fsync(int fd) {
    static const auto call = real<int (*)(int)>("fsync");
    record("fsync " + path_of(fd));
    return call(fd);
}

namespace {

using platform::FileAccess;
using platform::FileFlush;
using platform_tests::read_text;
using platform_tests::TemporaryFolder;

TEST(FilesPosixTest, AReplaceThatMustReachTheDiskFlushesTheFolderAfterTheRename) {
    const struct {
        const char* name;
        FileFlush flush;
        bool direct;  // replace_file itself rather than write_file_replacing
    } cases[] = {
        {"a write to the disk", FileFlush::to_disk, false},
        {"a write left to the system", FileFlush::by_system, false},
        {"a replace with its default", FileFlush::to_disk, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const auto target = folder.path() / "Mirevane.json";
        if (c.direct) {
            ASSERT_TRUE(platform::write_file(folder.path() / "Mirevane.json.tmp", "{}").ok());
        }
        RecordedCalls calls;
        const auto done = c.direct ? platform::replace_file(folder.path() / "Mirevane.json.tmp", target)
                                   : platform::write_file_replacing(target, "{}", FileAccess::usual, c.flush);
        ASSERT_TRUE(done.ok()) << done.error().text;
        std::vector<std::string> expected = {"rename Mirevane.json.tmp -> Mirevane.json"};
        if (c.flush == FileFlush::to_disk) {
            expected.push_back("fsync " + std::filesystem::canonical(folder.path()).string());
        }
        EXPECT_EQ(calls.taken(), expected);
        EXPECT_EQ(read_text(target), "{}");
    }
}

}  // namespace
