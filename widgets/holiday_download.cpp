#include "widgets/holiday_download.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "widgets/look.h"

#ifndef RAVIK_HOLIDAY_HOST
#error "RAVIK_HOLIDAY_HOST names the host of the holiday CSV (set by the build)"
#endif

namespace core_widgets {
namespace {

constexpr int PROGRESS_MARGIN = 16;
constexpr int PROGRESS_SPACING = 8;
constexpr int PROGRESS_MIN_WIDTH = 420;

// The window that names the address being fetched. Modal to the whole program, as the download holds up
// everything the person could do meanwhile; no close button: the download ends on its own, after at most the
// time-out per address.
class DownloadProgressWindow final : public QDialog {
  public:
    explicit DownloadProgressWindow(QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName(QStringLiteral("holiday_download_progress"));
        setWindowTitle(DOWNLOAD_PROGRESS_TITLE);
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(PROGRESS_MIN_WIDTH);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(PROGRESS_MARGIN, PROGRESS_MARGIN, PROGRESS_MARGIN, PROGRESS_MARGIN);
        layout->setSpacing(PROGRESS_SPACING);
        auto* message = make_label(DOWNLOAD_PROGRESS_TEXT, this);
        message->setObjectName(QStringLiteral("download_message"));
        layout->addWidget(message);
        address_ = make_label(QString(), this);
        address_->setObjectName(QStringLiteral("download_address"));
        address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(address_);
    }

    void show_address(const QUrl& address) {
        address_->setText(address.toDisplayString());
        if (!isVisible()) {
            show();
        }
    }

  protected:
    void reject() override {}  // Esc does not close it

  private:
    QLabel* address_ = nullptr;
};

QString duration_text(std::chrono::milliseconds duration) {
    if (duration.count() % 1000 == 0) {
        return QStringLiteral("%1 seconds").arg(duration.count() / 1000);
    }
    return QStringLiteral("%1 ms").arg(duration.count());
}

// A redirect is followed only to the host it was asked of, over HTTPS on the same port: the file is trusted
// for where it comes from, not for whom that host points to.
bool same_origin(const QUrl& address, const QUrl& target) {
    return target.scheme() == QStringLiteral("https") &&
           target.host().compare(address.host(), Qt::CaseInsensitive) == 0 &&
           target.port(443) == address.port(443);
}

// The body of one address, or the description of why there is none.
core::Result<QByteArray> fetch(QNetworkAccessManager& network, const QUrl& address,
                               const HolidayDownloadOptions& options) {
    if (address.scheme() != QStringLiteral("https")) {
        return core::Failure{"Only HTTPS addresses are fetched"};
    }
    QNetworkRequest request(address);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.trusted_authorities.isEmpty()) {
        tls.setCaCertificates(options.trusted_authorities);
    }
    request.setSslConfiguration(tls);
    // Every redirect is judged below: only one that stays on the address's own origin is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    std::unique_ptr<QNetworkReply> reply(network.get(request));
    std::optional<QString> stopped_because;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        stopped_because = QStringLiteral("No complete answer within %1").arg(duration_text(options.timeout));
        reply->abort();
    });
    const QString too_large =
        QStringLiteral("The answer is larger than %1 bytes").arg(options.max_body_bytes);
    QObject::connect(
        reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            if (!stopped_because && (received > options.max_body_bytes || total > options.max_body_bytes)) {
                stopped_because = too_large;
                reply->abort();
            }
        });
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (stopped_because) {
            return;
        }
        if (same_origin(address, target)) {
            emit reply->redirectAllowed();
            return;
        }
        const QUrl origin = address.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                             QUrl::RemoveFragment);
        stopped_because = QStringLiteral("Redirect to %1 refused: it leaves %2")
                              .arg(target.toDisplayString(QUrl::RemoveUserInfo), origin.toDisplayString());
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(options.timeout);
    if (!reply->isFinished()) {
        loop.exec();
    }
    deadline.stop();

    if (stopped_because) {
        return core::Failure{stopped_because->toStdString()};
    }
    if (reply->error() != QNetworkReply::NoError) {
        return core::Failure{reply->errorString().toStdString()};
    }
    QByteArray body = reply->readAll();
    if (body.size() > options.max_body_bytes) {
        return core::Failure{too_large.toStdString()};
    }
    return body;
}

std::string error_entry(const QUrl& address, const std::string& error) {
    return address.toString().toStdString() + "\n  " + error;
}

}  // namespace

std::vector<QUrl> default_holiday_csv_addresses() {
    const QString base =
        QStringLiteral("https://%1/chosei/shukujitsu/").arg(QStringLiteral(RAVIK_HOLIDAY_HOST));
    return {QUrl(base + QStringLiteral("syukujitsu.csv")), QUrl(base + QStringLiteral("shukujitsu.csv"))};
}

HolidayDownloadOutcome download_holiday_csv(const HolidayDownloadOptions& options,
                                            const HolidayBodyCheck& check, QWidget* progress_owner) {
    HolidayDownloadOutcome outcome;
    if (options.addresses.empty()) {
        return outcome;
    }
    // Owned by the owner window as well: should that window go during the download, the progress goes with
    // it.
    QPointer<DownloadProgressWindow> progress = new DownloadProgressWindow(progress_owner);
    QNetworkAccessManager network;
    for (const QUrl& address : options.addresses) {
        if (progress) {
            progress->show_address(address);
        }
        auto body = fetch(network, address, options);
        if (!body) {
            outcome.errors.push_back(error_entry(address, body.error().message));
            continue;
        }
        auto text = check(body.value());
        if (!text) {
            outcome.errors.push_back(error_entry(address, text.error().message));
            continue;
        }
        outcome.text = std::move(text).value();
        outcome.address = address;
        break;
    }
    delete progress.data();
    return outcome;
}

}  // namespace core_widgets
