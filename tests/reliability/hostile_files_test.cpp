// Hostile files where the programs expect theirs, on every system: a folder, a file far larger than any real
// one or just over its reader's limit, text that is no UTF-8. Every reader returns at once and reports the
// file as it documents. What stands at a file's temporary name does not stop its writer.

#include <gtest/gtest.h>

#include "data_files.h"
#include "hostile_objects.h"
#include "support/core/temp_folder.h"

namespace {

TEST(HostileFilesTest, EveryReaderOfTheDataFolderCopes) {
    for (const auto& file : reliability::data_folder_files()) {
        if (file.max_bytes == 0) {
            continue;  // a flag whose content nobody reads
        }
        for (const auto& object : reliability::portable_hostile_objects()) {
            reliability::expect_readers_cope(file, object);
        }
    }
}

TEST(HostileFilesTest, AFolderAtTheTemporaryNameStopsNoWrite) {
    // Every file is written through `<name>.tmp`; a folder there (with something in it, so that nothing can
    // take it away) once made every write of the file fail.
    for (const auto& file : reliability::data_folder_files()) {
        SCOPED_TRACE(file.name);
        const test_support::TempFolder root;
        const auto target = file.path(root.path());
        auto temporary = target;
        temporary += ".tmp";
        std::filesystem::create_directories(temporary / "inside");
        for (const int version : {0, 1}) {
            EXPECT_EQ(file.write(root.path(), version), std::nullopt) << "version " << version;
        }
        EXPECT_EQ(reliability::file_names_in(target.parent_path()),
                  (std::vector<std::string>{target.filename().string(), temporary.filename().string()}));
        EXPECT_TRUE(std::filesystem::is_directory(temporary / "inside"));
        // Some readers take the file away (a token is used once).
        for (const auto& reader : file.readers) {
            const auto read = reader.read(root.path());
            EXPECT_EQ(read.outcome, reliability::ReadBack::Outcome::read)
                << reader.name << ": " << reliability::describe(read);
            EXPECT_EQ(read.version, 1) << reader.name << ": " << reliability::describe(read);
        }
    }
}

}  // namespace
