/*
 * Tests the POSIX launcher's start_detached. A file without execute permission fails with the
 * errno value and its system text. A program that does start ends up reparented away from this
 * process, in a session of its own. The second test's script writes its pid and session id to a
 * temporary name and then renames it to the marker, so a marker that exists is already complete
 * when it is read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/process.h"
#include "stand_in_commands.h"
#include "test_support.h"

namespace {

using platform_tests::TemporaryFolder;

TEST(ProcessLauncherPosixTest, NonExecutableFileGivesFalseAndTheSystemText) {
    TemporaryFolder folder;
    const auto file = folder.path() / "not-executable";
    ASSERT_TRUE(platform_tests::succeeded(platform::write_file(file, "#!/bin/sh\nexit 0\n")));
    // 0644 clears every execute bit, so the exec fails with EACCES even though the script and its
    // interpreter line are valid.
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    const auto started = platform::system_process_launcher().start_detached(file, {});
    ASSERT_FALSE(started.ok());
    // The error code is the raw errno value widened to uint32_t.
    EXPECT_EQ(started.error().code, static_cast<std::uint32_t>(EACCES));
    EXPECT_EQ(started.error().text, std::strerror(EACCES));
}

TEST(ProcessLauncherPosixTest, StartedProgramIsNotOurChildAndLeavesNoZombie) {
    TemporaryFolder folder;
    const auto marker = folder.path() / "started";
    // Records the session it runs in.
    platform_tests::write_script(folder.path() / "program",
                                 "#!/bin/sh\n"
                                 "read -r pid command state parent group session rest < /proc/$$/stat\n"
                                 "printf '%s %s' \"$pid\" \"$session\" > '" +
                                     marker.string() +
                                     ".tmp'\n"
                                     "mv '" +
                                     marker.string() + ".tmp' '" + marker.string() + "'\n");
    // start_detached returns once the intermediate child is reaped; the program itself keeps
    // running in the background.
    ASSERT_TRUE(platform_tests::succeeded(
        platform::system_process_launcher().start_detached(folder.path() / "program", {})));
    // The intermediate child has been waited for and the program itself belongs to another parent.
    int status = 0;
    // With WNOHANG, a running child would give 0 and an unreaped one its pid. Only -1 with ECHILD
    // shows that this process has no children at all.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    ASSERT_TRUE(platform_tests::wait_for_file(marker));
    const auto text = platform_tests::read_text(marker).value_or("");
    // The marker reads "<pid> <session>"; the text after the blank is the session id.
    const auto blank = text.find(' ');
    ASSERT_NE(blank, std::string::npos) << text;
    // A session of its own, made by the intermediate child, so no terminal signal of ours reaches it.
    EXPECT_NE(std::stol(text.substr(blank + 1)), static_cast<long>(::getsid(0))) << text;
}

}  // namespace
