#include <gtest/gtest.h>

#include "core/settings/data_folder.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"
#include "support/core/temp_folder.h"

namespace {

using core::DataFolder;
using core::ProgramKind;
using test_support::FakeEnvironment;

TEST(DataFolder, BothProgramsUseMirevaneUnderLocalAppData) {
    test_support::TempFolder temp;
    const FakeEnvironment environment({{"LOCALAPPDATA", platform::path_to_utf8(temp / "ローカル")},
                                       {"APPDATA", platform::path_to_utf8(temp / "roaming")}});
    for (const ProgramKind program : {ProgramKind::settings_program, ProgramKind::monitor}) {
        const DataFolder folder(program, environment, temp / "bin");
        const auto path = folder.get_config_path("Mirevane.json");
        EXPECT_EQ(path, temp / "ローカル" / "Mirevane" / "Mirevane.json");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "ローカル" / "Mirevane")) << "created on demand";
        EXPECT_EQ(folder.default_csv_path(), temp / "ローカル" / "Mirevane" / "syukujitsu.csv");
        EXPECT_EQ(folder.lock_folder(), temp / "ローカル" / "Mirevane");
    }
}

TEST(DataFolder, TheFolderIsMadeAgainWhenItWasRemoved) {
    test_support::TempFolder temp;
    const FakeEnvironment environment({{"LOCALAPPDATA", platform::path_to_utf8(temp.path())}});
    const DataFolder folder(ProgramKind::monitor, environment, temp / "bin");
    folder.get_config_path("a");
    std::filesystem::remove_all(temp / "Mirevane");
    folder.get_config_path("b");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Mirevane"));
}

TEST(DataFolder, WithoutALocalFolderTheProgramsPartWays) {
    test_support::TempFolder temp;
    // Only APPDATA, on a system where nothing stands in for the local folder.
    FakeEnvironment environment({{"APPDATA", platform::path_to_utf8(temp / "roaming")}});
    const DataFolder settings(ProgramKind::settings_program, environment, temp / "bin");
    const DataFolder monitor(ProgramKind::monitor, environment, temp / "bin");
    EXPECT_EQ(settings.get_config_path("Mirevane.json"), temp / "roaming" / "Mirevane" / "Mirevane.json");
    EXPECT_EQ(monitor.get_config_path("Mirevane.json"), temp / "bin" / "Mirevane.json");
    EXPECT_FALSE(std::filesystem::exists(temp / "bin")) << "the monitor creates nothing in its fallback";
    // The default holiday file is looked for under APPDATA by both.
    EXPECT_EQ(monitor.default_csv_path(), temp / "roaming" / "Mirevane" / "syukujitsu.csv");
    EXPECT_EQ(monitor.lock_folder(), temp / "roaming" / "Mirevane");
}

TEST(DataFolder, AnEmptyVariableCountsAsNotSet) {
    test_support::TempFolder temp;
    const FakeEnvironment environment({{"LOCALAPPDATA", ""}, {"APPDATA", ""}});
    const DataFolder monitor(ProgramKind::monitor, environment, temp / "bin");
    EXPECT_EQ(monitor.lock_folder(), temp / "bin" / "Mirevane");
    EXPECT_EQ(monitor.default_csv_path(), temp / "bin" / "syukujitsu.csv");
}

}  // namespace
