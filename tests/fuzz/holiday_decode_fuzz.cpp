// The decoders of the holiday file's bytes: the settings program's (UTF-8, then code page 932, then
// Shift_JIS), the check of a downloaded body, and the monitor's (UTF-8 with undecodable bytes dropped).
//
// Properties: nothing throws; UTF-8 input decodes to itself less one leading byte-order mark; whatever
// decodes is well-formed UTF-8 of at most three bytes per input byte; a failure names the unsupported
// encoding; a download is accepted exactly when it decodes and holds a date, and gives the decoded text; the
// monitor's decoding keeps well-formed text unchanged, never grows, gives well-formed UTF-8 and is stable.

#include "core/common/text.h"
#include "core/schedule/holiday_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::as_text(data, size);
    fuzz::guard("the holiday file's decoders", [&] {
        const auto decoded = core::decode_holiday_csv_bytes(bytes);
        if (core::is_valid_utf8(bytes)) {
            fuzz::check(static_cast<bool>(decoded), "UTF-8 text decodes");
            std::string_view expected = bytes;
            if (expected.starts_with(core::UTF8_BYTE_ORDER_MARK)) {
                expected.remove_prefix(core::UTF8_BYTE_ORDER_MARK.size());
            }
            fuzz::check_equal(decoded.value(), expected, "UTF-8 text decodes to itself");
        }
        if (decoded) {
            fuzz::check(core::is_valid_utf8(decoded.value()), "decoded text is well-formed UTF-8");
            fuzz::check(decoded.value().size() <= 3 * bytes.size(),
                        "decoding takes at most 3 bytes per byte");
        } else {
            fuzz::check(decoded.error().message.starts_with("unsupported encoding: "),
                        "a failed decoding names the unsupported encoding");
        }

        const auto download = core::check_downloaded_holiday_bytes(bytes);
        const bool has_dates = decoded && !core::read_holiday_dates(decoded.value()).empty();
        fuzz::check(static_cast<bool>(download) == has_dates,
                    "a download is accepted exactly when it decodes and holds a date");
        if (download) {
            fuzz::check_equal(download.value(), decoded.value(),
                              "an accepted download gives the decoded text");
        }

        const std::string kept = core::drop_invalid_utf8(bytes);
        fuzz::check(core::is_valid_utf8(kept), "the monitor's decoding gives well-formed UTF-8");
        fuzz::check(kept.size() <= bytes.size(), "the monitor's decoding never grows the text");
        fuzz::check_equal(core::drop_invalid_utf8(kept), kept, "the monitor's decoding is stable");
        if (core::is_valid_utf8(bytes)) {
            fuzz::check_equal(kept, bytes, "the monitor keeps well-formed text unchanged");
        }
    });
    return 0;
}
