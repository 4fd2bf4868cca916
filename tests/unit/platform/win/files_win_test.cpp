// Files that another program holds open, as happens on Windows when the monitor reads the settings while
// the settings program saves them (and the other way round). The holders are real handles with the share
// modes that readers use; where one lets go later, a thread closes it after a short real delay.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

namespace {

using platform_tests::read_text;
using platform_tests::TemporaryFolder;

constexpr DWORD ALL_SHARING = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle on an existing file, opened as another program would, closed at the latest at the end.
class Holder {
  public:
    Holder(const std::filesystem::path& file, DWORD access, DWORD sharing)
        : handle_(::CreateFileW(file.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~Holder() { close(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

void write_or_fail(const std::filesystem::path& path, std::string_view content) {
    const auto written = platform::write_file(path, content);
    ASSERT_TRUE(written.ok()) << written.error().text;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The share modes of the readers a file meets: our own, and those of other programs.
const struct ReaderSharing {
    const char* name;
    DWORD sharing;
} READERS[] = {
    {"a reader that shares reading only", FILE_SHARE_READ},
    {"a reader of the C runtime (sharing reading and writing)", FILE_SHARE_READ | FILE_SHARE_WRITE},
    {"a reader that shares everything, as read_file", ALL_SHARING},
};

TEST(FilesWinTest, AReadLetsTheOtherProgramHoldTheFileWithAnyAccess) {
    // A read that does not share deleting fails while a replace or delete of the other program holds the
    // file with delete access; the read must share everything.
    const struct {
        const char* name;
        DWORD access;
    } holders[] = {
        {"reading", GENERIC_READ},
        {"writing", GENERIC_WRITE},
        {"deleting", DELETE},
        {"all of them", GENERIC_READ | GENERIC_WRITE | DELETE},
    };
    TemporaryFolder folder;
    const auto file = folder.path() / "Mirevane.json";
    ASSERT_NO_FATAL_FAILURE(write_or_fail(file, "{\"version\": 1}"));
    for (const auto& holder : holders) {
        SCOPED_TRACE(std::string("held for ") + holder.name);
        const Holder held(file, holder.access, ALL_SHARING);
        ASSERT_TRUE(held.open()) << ::GetLastError();
        EXPECT_EQ(platform_tests::text_or_error(platform::read_file(file, 1024)), "{\"version\": 1}");
    }
}

TEST(FilesWinTest, AReplaceWaitsForAReaderThatLetsGoWithinAMoment) {
    // Windows refuses a replace while the target is open, whatever the reader shares: the replace tries
    // again until the reader, which holds the file for a moment here, has closed it.
    for (const auto& reader : READERS) {
        SCOPED_TRACE(reader.name);
        TemporaryFolder folder;
        const auto target = folder.path() / "Mirevane.json";
        ASSERT_NO_FATAL_FAILURE(write_or_fail(target, "old"));
        Holder held(target, GENERIC_READ, reader.sharing);
        ASSERT_TRUE(held.open()) << ::GetLastError();
        std::thread letting_go([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            held.close();
        });
        const auto written = platform::write_file_replacing(target, "new");
        letting_go.join();
        ASSERT_TRUE(written.ok()) << written.error().code << ": " << written.error().text;
        EXPECT_EQ(read_text(target), "new");
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"Mirevane.json"});
    }
}

TEST(FilesWinTest, AReplaceGivesUpOnAReaderThatKeepsTheFileOpen) {
    TemporaryFolder folder;
    const auto target = folder.path() / "Mirevane.json";
    ASSERT_NO_FATAL_FAILURE(write_or_fail(target, "old"));
    const Holder held(target, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(held.open()) << ::GetLastError();
    const auto started = std::chrono::steady_clock::now();
    const auto written = platform::write_file_replacing(target, "new");
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.error().code == ERROR_ACCESS_DENIED ||
                written.error().code == ERROR_SHARING_VIOLATION)
        << written.error().code << ": " << written.error().text;
    EXPECT_FALSE(written.error().text.empty());
    EXPECT_GE(took, std::chrono::milliseconds(150)) << "tried again for about 200 ms";
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(read_text(target), "old");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"Mirevane.json"});
}

TEST(FilesWinTest, ATemporaryFileHeldOpenByAnotherProgramDoesNotStopAWrite) {
    // A leftover `<name>.tmp` that something (a scanner, an editor) holds open cannot be removed or written.
    for (const auto& reader : READERS) {
        SCOPED_TRACE(reader.name);
        TemporaryFolder folder;
        const auto target = folder.path() / "Mirevane_available_time_usage.json";
        const auto temporary = folder.path() / "Mirevane_available_time_usage.json.tmp";
        ASSERT_NO_FATAL_FAILURE(write_or_fail(temporary, "leftover"));
        Holder held(temporary, GENERIC_READ, reader.sharing);
        ASSERT_TRUE(held.open()) << ::GetLastError();
        const auto written = platform::write_file_replacing(target, "new");
        ASSERT_TRUE(written.ok()) << written.error().code << ": " << written.error().text;
        EXPECT_EQ(read_text(target), "new");
        held.close();
        auto names = names_in(folder.path());
        std::erase(names, "Mirevane_available_time_usage.json.tmp");
        EXPECT_EQ(names, std::vector<std::string>{"Mirevane_available_time_usage.json"});
    }
}

}  // namespace
