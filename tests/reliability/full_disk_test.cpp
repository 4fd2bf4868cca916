// Every file the programs write, written by its real writer in a process whose files may not grow beyond a
// few bytes (RLIMIT_FSIZE, as on a full disk): the program reports the documented failure, the previous file
// stays whole and readable, and no temporary file is left behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "data_files.h"
#include "support/core/temp_folder.h"
#include "writer_process.h"

namespace {

using reliability::DataFile;
using reliability::ReadBack;

// Smaller than any of the files: every write fails part-way.
constexpr const char* ROOM_IN_BYTES = "4";

class FullDiskTest : public testing::TestWithParam<std::string> {};

TEST_P(FullDiskTest, AFailedWriteIsReportedAndLeavesThePreviousFileAsItWas) {
    const DataFile file = reliability::written_file(GetParam());
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous ? "over a previous file" : "no previous file");
        const test_support::TempFolder root;
        const auto target = file.path(root.path());
        if (previous) {
            ASSERT_EQ(file.write(root.path(), 0), std::nullopt);
        }

        reliability::WriterProcess writer({file.name, root.path().string(), "full-disk", ROOM_IN_BYTES});
        ASSERT_TRUE(writer.started());
        const std::string report = writer.read_to_end();
        EXPECT_EQ(writer.wait(), 0) << "the write was not reported as failed";
        EXPECT_TRUE(report.starts_with(file.report_prefix)) << report;
        EXPECT_NE(report.find(std::strerror(EFBIG)), std::string::npos) << report;

        EXPECT_EQ(
            reliability::file_names_in(target.parent_path()),
            previous ? std::vector<std::string>{target.filename().string()} : std::vector<std::string>{})
            << "nothing but the previous file";
        for (const auto& reader : file.readers) {
            const ReadBack read = reader.read(root.path());
            if (previous) {
                EXPECT_EQ(read.outcome, ReadBack::Outcome::read)
                    << reader.name << ": " << reliability::describe(read);
                EXPECT_EQ(read.version, 0) << reader.name << ": " << reliability::describe(read);
            } else {
                EXPECT_NE(read.outcome, ReadBack::Outcome::read)
                    << reader.name << ": " << reliability::describe(read);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FullDiskTest, testing::ValuesIn(reliability::written_file_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
