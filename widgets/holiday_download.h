#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"

class QWidget;

namespace core_widgets {

// How long one address may take, from the request to the last byte of the body.
inline constexpr std::chrono::milliseconds HOLIDAY_DOWNLOAD_TIMEOUT{15000};
// The published file has a few hundred lines (some tens of kilobytes); a body beyond this is no holiday file.
inline constexpr std::int64_t HOLIDAY_DOWNLOAD_MAX_BYTES = 4 * 1024 * 1024;

inline const QString DOWNLOAD_PROGRESS_TITLE = QStringLiteral("祝日ファイル更新");
inline const QString DOWNLOAD_PROGRESS_TEXT = QStringLiteral("祝日CSVをダウンロードしています…");

// The Cabinet Office's holiday CSV, over HTTPS, in the order the download tries them. The host is fixed when
// the program is built (RAVIK_HOLIDAY_HOST); the two paths are the ones the Cabinet Office has used.
std::vector<QUrl> default_holiday_csv_addresses();

struct HolidayDownloadOptions {
    std::vector<QUrl> addresses = default_holiday_csv_addresses();
    // Per address.
    std::chrono::milliseconds timeout = HOLIDAY_DOWNLOAD_TIMEOUT;
    std::int64_t max_body_bytes = HOLIDAY_DOWNLOAD_MAX_BYTES;
    // The authorities a server's certificate must lead to. Empty: the system's trust store. The certificate
    // is verified either way.
    QList<QSslCertificate> trusted_authorities;
};

// Turns a downloaded body into the text to keep, or the description of why it is no holiday file (it cannot
// be decoded, it holds no date).
using HolidayBodyCheck = std::function<core::Result<std::string>(const QByteArray& body)>;

struct HolidayDownloadOutcome {
    // The checked text of the first address that succeeded; nothing when none did.
    std::optional<std::string> text;
    // That address; empty when none succeeded.
    QUrl address;
    // One entry per failed address, in the order tried: "{address}\n  {error}".
    std::vector<std::string> errors;
};

// Fetches the addresses in order over HTTPS and gives each body to `check`; the first address whose fetch and
// check both succeed supplies the text, and the addresses after it are not tried. A failure of either (the
// network client's description of a network, TLS or HTTP failure, the time-out, or what `check` says) adds an
// entry to `errors` and the next address is tried.
//
// Meanwhile a small modal window owned by `progress_owner` (may be null) names the address being tried; it
// closes before the call returns. The call returns only when done, after at most about `timeout` per address,
// but it runs a nested event loop: the caller's timers and queued events keep running meanwhile, so a caller
// that must not act during the download stops its own timers first.
HolidayDownloadOutcome download_holiday_csv(const HolidayDownloadOptions& options,
                                            const HolidayBodyCheck& check, QWidget* progress_owner);

}  // namespace core_widgets
