// The settings program's reading of Mirevane.json into its editable model.
//
// Properties: the reader never throws and its status agrees with its error text; a document read to the
// end that the settings program can save is written by the writer into a document that reads to the end,
// gives the same values field by field, and is written again byte for byte the same.

#include "core/settings/editable_settings.h"
#include "fuzz_support.h"
#include "settings_comparison.h"

namespace {

using Status = core::SettingsReadResult::Status;

void check_status(const core::SettingsReadResult& result) {
    fuzz::check(result.read_to_end() == result.error.empty(), "an error text exactly when the read failed");
    fuzz::check(result.status != Status::missing, "a text is never a missing document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the settings program's reading of the settings document", [&] {
        core::EditableSettings model;
        const auto result = core::read_editable_settings_text(text, model);
        check_status(result);
        if (!result.read_to_end()) {
            return;
        }
        const auto document = core::convert_settings_to_data(model);
        if (!document) {
            return;  // the save refuses the login grace field and says so
        }
        const std::string written = core::write_settings_document(document.value());

        core::EditableSettings again;
        const auto reread = core::read_editable_settings_text(written, again);
        fuzz::check(reread.read_to_end(), "the writer's document reads to the end: " + reread.error);
        const auto document_again = core::convert_settings_to_data(again);
        fuzz::check(static_cast<bool>(document_again), "the writer's document can be saved again");
        const std::string difference = fuzz::first_difference(document.value(), document_again.value());
        fuzz::check(difference.empty(), "the writer's document reads back to the same " + difference);
        fuzz::check_equal(core::write_settings_document(document_again.value()), written,
                          "the document read back is written byte for byte the same");
    });
    return 0;
}
