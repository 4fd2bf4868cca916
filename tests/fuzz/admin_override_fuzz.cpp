// The monitor's reading of its administrator override file (Mirevane_admin_override.json) and the date-time
// text inside it.
//
// Properties: nothing throws; a date-time that parses is written by the writer as text that parses to the
// same moment cut to the second; an override restored from the file ends after now, keeps its file, and the
// file the writer makes from it restores the same mode and the same end cut to the second (or, when that
// cut end is not after now, is deleted); an override not restored leaves the store empty.

#include "core/monitor/admin_override_store.h"
#include "core/time/local_time.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "support/core/fake_environment.h"

namespace {

using core::LocalDateTime;

const LocalDateTime NOW = core::make_local_date_time(2026, 12, 14, 12, 0);

LocalDateTime to_second(LocalDateTime moment) {
    return std::chrono::floor<std::chrono::seconds>(moment);
}

void check_date_time_text(std::string_view text) {
    const auto moment = core::parse_local_date_time(text);
    if (!moment) {
        return;
    }
    std::string written = core::format_date_time(*moment);
    written[10] = 'T';
    const auto again = core::parse_local_date_time(written);
    fuzz::check(again && *again == to_second(*moment),
                "a parsed date-time reads back from its text: " + written);
}

struct Store {
    test_support::FakeEnvironment environment{
        {{"LOCALAPPDATA", platform::path_to_utf8(fuzz::scratch_folder().path())}}};
    core::DataFolder data_folder{core::ProgramKind::monitor, environment, fuzz::scratch_folder() / "bin"};
    core::AdminOverrideStore store{data_folder, {}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Store fixture;
    auto& store = fixture.store;
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the administrator override's reader", [&] {
        check_date_time_text(text);

        const auto file = store.file_path();
        fuzz::write_bytes(file, text);
        if (!store.load(NOW)) {
            fuzz::check(!store.until() && !store.mode(), "an override not restored leaves nothing in force");
            return;
        }
        fuzz::check(store.until() && *store.until() > NOW, "a restored override ends after now");
        fuzz::check(store.mode().has_value(), "a restored override has a mode");
        fuzz::check(std::filesystem::exists(file), "a restored override keeps its file");

        const LocalDateTime end = *store.until();
        const std::string mode = *store.mode();
        fuzz::write_bytes(file, core::admin_override_file_text(end, mode));
        const bool restored = store.load(NOW);
        fuzz::check(restored == (to_second(end) > NOW),
                    "the writer's file restores the override exactly while its end is after now");
        if (restored) {
            fuzz::check(*store.until() == to_second(end), "the writer's file keeps the end to the second");
            fuzz::check_equal(*store.mode(), mode, "the writer's file keeps the mode");
        } else {
            fuzz::check(!std::filesystem::exists(file), "an ended override's file is deleted");
        }
    });
    return 0;
}
