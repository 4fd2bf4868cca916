#pragma once

#include <functional>

#include "core/schedule/holiday_file.h"

class QWidget;

namespace core_widgets {

// Fetches the current holiday file from the Cabinet Office, showing its progress in a small window
// owned by the given one. Blocks the caller until the download has ended (see download_holiday_csv).
using HolidayDownloader = std::function<core::HolidayDownload(QWidget* owner)>;

// The real download from the Cabinet Office's addresses, with the system's trust store; a body counts when
// it decodes and holds at least one date.
HolidayDownloader cabinet_office_downloader();

}  // namespace core_widgets
