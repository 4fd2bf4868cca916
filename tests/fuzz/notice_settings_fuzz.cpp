// The monitor's reading of the notices file (Mirevane_notices.json).
//
// Properties: nothing throws; a document that parses has up to three distinct lead times from 1 to 60,
// largest first, and the text the writer makes of it parses to the same values; the loader, reading the same
// bytes from the file, gives those values, or "off" with no lead times when they do not parse, and gives the
// same again when the bytes have not changed.

#include <algorithm>
#include <functional>

#include "core/settings/notice_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static core::NoticeSettingsLoader loader({});
    const std::string_view text = fuzz::as_text(data, size);
    fuzz::guard("the notices file's reader", [&] {
        const auto parsed = core::parse_notice_settings(text);
        if (parsed) {
            const core::NoticeSettings& settings = parsed.value();
            const auto& leads = settings.lead_minutes;
            fuzz::check(leads.size() <= core::NOTICE_LEADS_MAX, "at most three lead times");
            fuzz::check(std::is_sorted(leads.begin(), leads.end(), std::greater<>()) &&
                            std::adjacent_find(leads.begin(), leads.end()) == leads.end(),
                        "lead times distinct, largest first");
            fuzz::check(std::all_of(leads.begin(), leads.end(),
                                    [](int lead) {
                                        return lead >= core::NOTICE_LEAD_MINUTES_MIN &&
                                               lead <= core::NOTICE_LEAD_MINUTES_MAX;
                                    }),
                        "every lead time within 1..60");
            const std::string written = core::notice_settings_text(settings);
            const auto again = core::parse_notice_settings(written);
            fuzz::check(again && again.value() == settings, "the written text reads back: " + written);
        }

        const auto file = fuzz::scratch_folder() / "Mirevane_notices.json";
        fuzz::write_bytes(file, text);
        const core::NoticeSettings loaded = loader.load(file);
        if (parsed && text.size() <= core::NOTICES_FILE_MAX_BYTES) {
            fuzz::check(loaded == parsed.value(), "the loader gives what the text says");
        } else {
            fuzz::check(!loaded.enabled && loaded.lead_minutes.empty(),
                        "a file that does not parse means off");
        }
        fuzz::check(loader.load(file) == loaded, "the same bytes give the same values");
    });
    return 0;
}
