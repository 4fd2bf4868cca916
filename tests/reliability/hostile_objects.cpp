#include "hostile_objects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "support/core/temp_folder.h"

namespace reliability {
namespace {

using Outcome = ReadBack::Outcome;

// A read that is refused takes microseconds; this only catches one that waits or reads gigabytes.
constexpr auto LONGEST_READ = std::chrono::seconds(5);

bool sparse_file(const std::filesystem::path& target, std::uintmax_t size) {
    std::ofstream(target, std::ios::binary).put('{');
    std::error_code error;
    std::filesystem::resize_file(target, size, error);
    return !error;
}

}  // namespace

std::vector<HostileObject> portable_hostile_objects() {
    return {
        {"a folder",
         [](const auto&, const std::filesystem::path& target, const DataFile&) {
             // Not empty, so that no reader can take it away.
             std::filesystem::create_directories(target / "inside");
             return true;
         }},
        {"a sparse file of 3 GiB",
         [](const auto&, const std::filesystem::path& target, const DataFile&) {
             return sparse_file(target, std::uintmax_t{3} << 30);
         }},
        // Whole and valid but for its size: only the limit keeps it out.
        {"a whole document padded to one byte over the limit",
         [](const std::filesystem::path& root, const std::filesystem::path& target, const DataFile& file) {
             if (file.write(root, 0)) {
                 return false;
             }
             const auto size = std::filesystem::file_size(target);
             std::ofstream(target, std::ios::binary | std::ios::app)
                 << std::string(file.max_bytes + 1 - size, '\n');
             return std::filesystem::file_size(target) == file.max_bytes + 1;
         }},
        {"text that is no UTF-8",
         [](const auto&, const std::filesystem::path& target, const DataFile& file) {
             std::ofstream(target, std::ios::binary) << file.invalid_text;
             return true;
         },
         Outcome::unreadable, true},
    };
}

void expect_readers_cope(const DataFile& file, const HostileObject& object) {
    SCOPED_TRACE(file.name + " as " + object.name);
    const test_support::TempFolder root;
    const auto target = file.path(root.path());
    std::filesystem::create_directories(target.parent_path());
    if (!object.make(root.path(), target, file)) {
        ADD_FAILURE() << object.name << " could not be made";
        return;
    }
    for (const auto& reader : file.readers) {
        const auto started = std::chrono::steady_clock::now();
        const ReadBack read = reader.read(root.path());
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, LONGEST_READ) << reader.name;

        Outcome expected = object.invalid_text                    ? reader.on_invalid_text
                           : reader.tells_unreadable_from_missing ? object.expected
                                                                  : Outcome::nothing;
        EXPECT_EQ(describe({read.outcome, {}, {}}), describe({expected, {}, {}}))
            << reader.name << " got " << describe(read);
        if (read.outcome == Outcome::unreadable) {
            EXPECT_FALSE(read.detail.empty())
                << reader.name << ": an unreadable file is reported with its reason";
        }
        EXPECT_FALSE(read.version) << reader.name << " took it for a document: " << describe(read);
    }
}

}  // namespace reliability
