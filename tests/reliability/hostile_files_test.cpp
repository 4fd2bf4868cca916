// Hostile files where the programs expect theirs, on every system: a folder, a file far larger than any real
// one or just over its reader's limit, text that is no UTF-8. Every reader returns at once and reports the
// file as it documents.

#include <gtest/gtest.h>

#include "data_files.h"
#include "hostile_objects.h"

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

}  // namespace
