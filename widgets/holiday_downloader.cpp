#include "widgets/holiday_downloader.h"

#include "widgets/holiday_download.h"

namespace core_widgets {

HolidayDownloader cabinet_office_downloader() {
    return [](QWidget* owner) {
        const HolidayDownloadOutcome outcome = download_holiday_csv(
            HolidayDownloadOptions{},
            [](const QByteArray& body) {
                return core::check_downloaded_holiday_bytes(
                    std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
            },
            owner);
        return core::HolidayDownload{.text = outcome.text,
                                     .address = outcome.address.toString().toStdString(),
                                     .errors = outcome.errors};
    };
}

}  // namespace core_widgets
