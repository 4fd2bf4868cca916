#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/files.h"
#include "platform/shell.h"
#include "stand_in_commands.h"
#include "test_support.h"

namespace {

using platform_tests::StandInCommands;
using platform_tests::TemporaryFolder;

// The exact value open returns on success; the tests compare with equality, so any other value
// fails them.
constexpr std::intptr_t SUCCESS = 42;

// An ASSERT here returns only from this helper; the failure is still recorded and the calling test
// carries on.
void write_or_fail(const std::filesystem::path& path, std::string_view content) {
    ASSERT_TRUE(platform_tests::succeeded(platform::write_file(path, content)));
}

// Opens with the stand-in xdg-open, which records what it was asked to open.
class ShellPosixTest : public testing::Test {
  protected:
    std::intptr_t open(const std::string& file, const std::optional<std::string>& parameters = std::nullopt,
                       const std::optional<std::string>& directory = std::nullopt) {
        // The defaults pass no parameters and no working directory.
        return platform::system_shell().open(file, parameters, directory);
    }

    // The stand-in is started without waiting, so its record line is awaited.
    std::string opened() {
        // An empty result makes the caller's comparison fail with the missing text visible.
        if (!platform_tests::wait_for_file(stand_ins.record_file())) {
            return "";
        }
        // The line is written by one printf; a moment later it is complete.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const auto text = stand_ins.recorded();
            if (text.ends_with('\n')) {
                return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return stand_ins.recorded();
    }

    TemporaryFolder folder;
    StandInCommands stand_ins;
};

TEST_F(ShellPosixTest, DocumentsAndFoldersGoToXdgOpen) {
    stand_ins.add("xdg-open");
    // A non-ASCII name checks that the path reaches xdg-open byte for byte.
    const auto document = folder.path() / "マニュアル.pdf";
    write_or_fail(document, "%PDF");
    EXPECT_EQ(open(document.string()), SUCCESS);
    EXPECT_EQ(opened(), "xdg-open " + document.string() + "\n");
}

TEST_F(ShellPosixTest, FolderGoesToXdgOpen) {
    stand_ins.add("xdg-open");
    // For a folder the parameters are dropped: the record shows the path alone.
    EXPECT_EQ(open(folder.path().string(), "ignored parameters", std::nullopt), SUCCESS);
    EXPECT_EQ(opened(), "xdg-open " + folder.path().string() + "\n");
}

TEST_F(ShellPosixTest, RelativeDocumentIsOpenedByItsFullPath) {
    stand_ins.add("xdg-open");
    write_or_fail(folder.path() / "readme.txt", "text");
    const auto former = std::filesystem::current_path();
    // The relative name is resolved against the process's current directory, not against the "/"
    // given as the directory argument. The old directory is restored before the checks, so later
    // tests run from where they started.
    std::filesystem::current_path(folder.path());
    const auto result = open("readme.txt", std::nullopt, "/");
    std::filesystem::current_path(former);
    EXPECT_EQ(result, SUCCESS);
    EXPECT_EQ(opened(), "xdg-open " + (folder.path() / "readme.txt").string() + "\n");
}

TEST_F(ShellPosixTest, DocumentWithoutXdgOpenHasNoAssociation) {
    stand_ins.use_only_stand_ins();
    write_or_fail(folder.path() / "notes.txt", "text");
    EXPECT_EQ(open((folder.path() / "notes.txt").string()), 31);
}

TEST_F(ShellPosixTest, BareNameIsFoundOnPath) {
    std::filesystem::create_symlink(platform_tests::child_program(),
                                    stand_ins.folder() / "ravik-test-program");
    const auto record_file = folder.path() / "record";
    EXPECT_EQ(open("ravik-test-program", "record " + record_file.string() + " \"from path\""), SUCCESS);
    const auto record = platform_tests::wait_for_child_record(record_file);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments, std::vector<std::string>{"from path"});
}

TEST_F(ShellPosixTest, FailuresMapOntoShellExecuteCodes) {
    stand_ins.add("xdg-open");
    write_or_fail(folder.path() / "file", "x");
    // An executable whose interpreter may not be run: the system refuses it, even to root.
    write_or_fail(folder.path() / "interpreter", "#!/bin/sh\n");
    // The interpreter is not executable, so exec of the "refused" script fails with a permission
    // error, and open maps that to 5.
    std::filesystem::permissions(folder.path() / "interpreter", std::filesystem::perms(0644));
    platform_tests::write_script(folder.path() / "refused",
                                 "#!" + (folder.path() / "interpreter").string() + "\n");

    struct Case {
        std::string file;
        std::optional<std::string> directory;
        std::intptr_t result;
    };
    // Empty names, unknown names and missing files in an existing folder give 2. A missing or
    // non-folder parent, or a working directory that is missing or a file, gives 3.
    const std::vector<Case> cases = {
        {"", std::nullopt, 2},
        {"ravik-no-such-program", std::nullopt, 2},
        {(folder.path() / "missing").string(), std::nullopt, 2},
        {(folder.path() / "no-folder" / "missing").string(), std::nullopt, 3},
        {(folder.path() / "file" / "below-a-file").string(), std::nullopt, 3},
        {platform_tests::child_program().string(), (folder.path() / "no-folder").string(), 3},
        {platform_tests::child_program().string(), (folder.path() / "file").string(), 3},
        {(folder.path() / "refused").string(), std::nullopt, 5},
    };
    for (const auto& c : cases) {
        // "exit 0" would make the child program end at once if it were ever started.
        EXPECT_EQ(open(c.file, "exit 0", c.directory), c.result) << c.file;
    }
}

TEST_F(ShellPosixTest, UnreachableFileIsAccessDenied) {
    // Root passes the folder's permission bits, so the open would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reaches every folder";
    }
    const auto closed = folder.path() / "closed";
    std::filesystem::create_directories(closed);
    write_or_fail(closed / "file", "x");
    // With no permissions the folder cannot be searched, so the file inside cannot be reached.
    // Permissions are given back before the check so that TemporaryFolder can delete the folder.
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    const auto result = open((closed / "file").string());
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    EXPECT_EQ(result, 5);
}

}  // namespace
