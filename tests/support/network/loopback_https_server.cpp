#include "support/network/loopback_https_server.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "support/network/tls_fixtures.h"

namespace test_support {
namespace {

QByteArray reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

TlsIdentity identity_of(const char* certificate_pem, const char* key_pem) {
    return {QSslCertificate::fromData(certificate_pem, QSsl::Pem),
            QSslKey(QByteArray(key_pem), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey)};
}

}  // namespace

QSslCertificate test_authority() {
    return QSslCertificate(QByteArray(TEST_AUTHORITY_PEM), QSsl::Pem);
}

TlsIdentity identity_issued_by_test_authority() {
    return identity_of(SERVER_PEM, SERVER_KEY_PEM);
}

TlsIdentity self_signed_identity() {
    return identity_of(SELF_SIGNED_PEM, SELF_SIGNED_KEY_PEM);
}

LoopbackHttpsServer::LoopbackHttpsServer(TlsIdentity identity) : identity_(std::move(identity)) {
    listen(QHostAddress::LocalHost);
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    close();
}

void LoopbackHttpsServer::answer(const QString& path, int status, const QByteArray& body) {
    answers_.insert(path, Answer{status, body, false, {}});
}

void LoopbackHttpsServer::redirect(const QString& path, int status, const QByteArray& location) {
    answers_.insert(path, Answer{status, {}, false, location});
}

void LoopbackHttpsServer::stay_silent(const QString& path) {
    answers_.insert(path, Answer{0, {}, true, {}});
}

QUrl LoopbackHttpsServer::address(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LoopbackHttpsServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        connection_errors_ << socket->errorString();
        delete socket;
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(identity_.chain);
    configuration.setPrivateKey(identity_.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // the server asks no certificate of the client
    socket->setSslConfiguration(configuration);

    struct Request {
        QByteArray head;
        bool complete = false;
    };
    auto request = std::make_shared<Request>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
        const QByteArray received = socket->readAll();
        if (request->complete) {
            return;  // one request per connection: what follows is ignored
        }
        request->head.append(received);
        if (!request->head.contains("\r\n\r\n")) {
            return;
        }
        request->complete = true;
        const QList<QByteArray> request_line = request->head.left(request->head.indexOf("\r\n")).split(' ');
        const QString path = request_line.size() >= 2 ? QString::fromUtf8(request_line[1]) : QString();
        requested_ << path;
        if (observer_) {
            observer_(path);
        }
        const Answer answer = answers_.value(path, Answer{404, "not here", false, {}});
        if (answer.silent) {
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason_phrase(answer.status) +
                      "\r\nContent-Type: text/csv\r\n" +
                      (answer.location.isEmpty() ? QByteArray() : "Location: " + answer.location + "\r\n") +
                      "Content-Length: " + QByteArray::number(answer.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    });
    connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            connection_errors_ << error.errorString();
        }
    });
    connect(socket, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError) {
            connection_errors_ << socket->errorString();
        }
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

QString loopback_tls_failure() {
    static const QString failure = [] {
        LoopbackHttpsServer server(identity_issued_by_test_authority());
        if (!server.isListening()) {
            return server.errorString();
        }
        QSslSocket client;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({test_authority()});
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        client.setSslConfiguration(configuration);
        QStringList errors;
        QEventLoop loop;
        QObject::connect(&client, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
        QObject::connect(&client, &QSslSocket::sslErrors, &loop, [&errors](const QList<QSslError>& list) {
            for (const QSslError& error : list) {
                errors << error.errorString();
            }
        });
        QObject::connect(&client, &QSslSocket::errorOccurred, &loop, [&] {
            errors << client.errorString();
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, [&] {
            errors << QStringLiteral("no handshake within 5 seconds");
            loop.quit();
        });
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
        loop.exec();
        if (client.isEncrypted()) {
            return QString();
        }
        errors << server.connection_errors();
        errors.removeDuplicates();
        return QStringLiteral("client and server: ") + errors.join(QStringLiteral("; "));
    }();
    return failure;
}

SilentListener::SilentListener() {
    listen(QHostAddress::LocalHost);
}

QUrl SilentListener::address(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void SilentListener::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    ++connections_;
    if (observer_) {
        observer_();
    }
}

quint16 unused_loopback_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

}  // namespace test_support
