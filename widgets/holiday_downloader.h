#pragma once

#include <functional>

#include "core/schedule/holiday_file.h"

class QWidget;

namespace core_widgets {

// Fetches the current holiday file from the Cabinet Office, showing its progress in a small window
// owned by the given one. Blocks the caller until the download has ended (see download_holiday_csv).
using HolidayDownloader = std::function<core::HolidayDownload(QWidget* owner)>;

}  // namespace core_widgets
