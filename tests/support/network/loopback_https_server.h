#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

namespace test_support {

// The certificates of tests/fixtures/tls, compiled into the tests (valid from 2000 to 2099).
struct TlsIdentity {
    QList<QSslCertificate> chain;
    QSslKey key;
};
// A certificate authority that tests trust explicitly; no system trusts it.
QSslCertificate test_authority();
// A server identity for localhost and 127.0.0.1 issued by test_authority().
TlsIdentity identity_issued_by_test_authority();
// A server identity for the same names that no authority issued.
TlsIdentity self_signed_identity();

// An HTTPS server on 127.0.0.1 that answers GET requests from a table of paths, in the thread (and event
// loop) of the test that made it. One request per connection, then the server closes it. A path not in the
// table is answered with 404.
class LoopbackHttpsServer final : public QTcpServer {
    Q_OBJECT

  public:
    explicit LoopbackHttpsServer(TlsIdentity identity);
    ~LoopbackHttpsServer() override;

    // `path` answered with this status and body.
    void answer(const QString& path, int status, const QByteArray& body);
    // `path` answered with this redirect status (301, 302, 307, ...) to `location`, as written.
    void redirect(const QString& path, int status, const QByteArray& location);
    // `path` accepted and read, but never answered.
    void stay_silent(const QString& path);
    // Called on each request, before it is answered (with the request's path).
    void on_request(std::function<void(const QString& path)> observer) { observer_ = std::move(observer); }

    // https://127.0.0.1:<port><path>
    QUrl address(const QString& path) const;
    // The paths requested so far, in order.
    const QStringList& requested_paths() const { return requested_; }
    // What went wrong on the server's side of its connections (for the messages of failing tests).
    const QStringList& connection_errors() const { return connection_errors_; }

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool silent = false;
        QByteArray location;  // a redirect's target; empty for none
    };

    TlsIdentity identity_;
    QHash<QString, Answer> answers_;
    QStringList requested_;
    QStringList connection_errors_;
    std::function<void(const QString&)> observer_;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
quint16 unused_loopback_port();

// Why a TLS handshake between a LoopbackHttpsServer and a client that trusts test_authority() fails on this
// system; empty when it succeeds. Tries once per run (at most a few seconds).
QString loopback_tls_failure();

// A TCP server on 127.0.0.1 that accepts connections and never sends a byte (neither TLS nor HTTP).
class SilentListener final : public QTcpServer {
    Q_OBJECT

  public:
    SilentListener();

    // https://127.0.0.1:<port><path>
    QUrl address(const QString& path) const;
    // Called on each connection, once it is accepted.
    void on_connection(std::function<void()> observer) { observer_ = std::move(observer); }
    int connections() const { return connections_; }

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    std::function<void()> observer_;
    int connections_ = 0;
};

}  // namespace test_support
