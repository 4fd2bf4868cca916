#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "test_support.h"

namespace {

using platform::ERROR_ALREADY_EXISTS_CODE;
using platform::FileByteLock;
using platform::FileLockResult;
using platform::NamedMutex;
using platform_tests::TemporaryFolder;

class NamedMutexTest : public testing::TestWithParam<std::string> {
  protected:
    std::string name() const { return GetParam() + "RavikPlatformTest-" + suffix_; }

  private:
    std::string suffix_ = platform_tests::unique_suffix();
};

TEST_P(NamedMutexTest, SecondOfTheSameNameReportsAlreadyExistsUntilTheFirstIsReleased) {
    NamedMutex first(name());
    EXPECT_EQ(first.last_error(), 0u);
    EXPECT_FALSE(first.already_exists());
    {
        NamedMutex second(name());
        EXPECT_EQ(second.last_error(), ERROR_ALREADY_EXISTS_CODE);
        EXPECT_TRUE(second.already_exists());
    }
    // The second one, gone again, did not take the name away from the first.
    {
        NamedMutex third(name());
        EXPECT_EQ(third.last_error(), ERROR_ALREADY_EXISTS_CODE);
    }
    first.release();
    NamedMutex after_release(name());
    EXPECT_EQ(after_release.last_error(), 0u);
    EXPECT_FALSE(after_release.already_exists());
}

TEST_P(NamedMutexTest, DestructionReleasesTheName) {
    { NamedMutex first(name()); }
    NamedMutex again(name());
    EXPECT_EQ(again.last_error(), 0u);
}

TEST_P(NamedMutexTest, OtherNamesAreIndependent) {
    NamedMutex first(name());
    NamedMutex other(name() + "-other");
    EXPECT_EQ(other.last_error(), 0u);
}

TEST_P(NamedMutexTest, ReleasingTwiceIsHarmless) {
    NamedMutex first(name());
    first.release();
    first.release();
    NamedMutex again(name());
    EXPECT_EQ(again.last_error(), 0u);
}

// Asked without taking it: the answer follows the holder, and the holder keeps the name throughout.
TEST_P(NamedMutexTest, ExistsFollowsTheHolderWithoutTakingTheName) {
    EXPECT_EQ(platform::named_mutex_exists(name()).value_or(true), false) << "never made";
    {
        NamedMutex holder(name());
        ASSERT_FALSE(holder.already_exists());
        EXPECT_EQ(platform::named_mutex_exists(name()).value_or(false), true);
        EXPECT_EQ(platform::named_mutex_exists(name() + "-other").value_or(true), false);
        NamedMutex second(name());
        EXPECT_TRUE(second.already_exists()) << "the question left the first holder its name";
        EXPECT_EQ(platform::named_mutex_exists(name()).value_or(false), true);
    }
    EXPECT_EQ(platform::named_mutex_exists(name()).value_or(true), false) << "released";
    NamedMutex after(name());
    EXPECT_FALSE(after.already_exists()) << "the question holds nothing afterwards";
}

INSTANTIATE_TEST_SUITE_P(Namespaces, NamedMutexTest, testing::Values("Global\\", "Local\\", ""),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("Plain")
                                                       : info.param.substr(0, info.param.size() - 1);
                         });

TEST(FileByteLockTest, SecondHandleIsRefusedUntilTheFirstCloses) {
    TemporaryFolder folder;
    const auto file = folder.path() / "ravik.lock";
    FileByteLock first;
    FileByteLock second;
    ASSERT_EQ(first.acquire(file), FileLockResult::locked);
    EXPECT_EQ(second.acquire(file), FileLockResult::refused);
    first.close();
    EXPECT_EQ(second.acquire(file), FileLockResult::locked);
    EXPECT_EQ(first.acquire(file), FileLockResult::refused);
}

TEST(FileByteLockTest, DestructionGivesTheLockUp) {
    TemporaryFolder folder;
    const auto file = folder.path() / "ravik.lock";
    {
        FileByteLock first;
        ASSERT_EQ(first.acquire(file), FileLockResult::locked);
    }
    FileByteLock second;
    EXPECT_EQ(second.acquire(file), FileLockResult::locked);
}

TEST(FileByteLockTest, MissingFileIsCreatedEmptyAndExistingContentIsKept) {
    TemporaryFolder folder;
    const auto created = folder.path() / "new.lock";
    FileByteLock lock;
    ASSERT_EQ(lock.acquire(created), FileLockResult::locked);
    EXPECT_TRUE(std::filesystem::exists(created));
    EXPECT_EQ(std::filesystem::file_size(created), 0u);
    lock.close();

    const auto existing = folder.path() / "existing.lock";
    ASSERT_TRUE(platform_tests::succeeded(platform::write_file(existing, "12345")));
    ASSERT_EQ(lock.acquire(existing), FileLockResult::locked);
    lock.close();
    EXPECT_EQ(platform_tests::read_text(existing), "12345");
}

TEST(FileByteLockTest, FileInAMissingFolderIsUnavailable) {
    TemporaryFolder folder;
    FileByteLock lock;
    EXPECT_EQ(lock.acquire(folder.path() / "missing" / "ravik.lock"), FileLockResult::unavailable);
}

TEST(FileByteLockTest, JapaneseFileNameWorks) {
    TemporaryFolder folder;
    const auto file = folder.path() / platform::path_from_utf8("ロック.lock");
    FileByteLock first;
    FileByteLock second;
    EXPECT_EQ(first.acquire(file), FileLockResult::locked);
    EXPECT_EQ(second.acquire(file), FileLockResult::refused);
}

}  // namespace
