#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSslSocket>
#include <QTcpServer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/network/loopback_https_server.h"
#include "widgets/holiday_download.h"

namespace {

using namespace std::chrono_literals;
using core_widgets::download_holiday_csv;
using core_widgets::HolidayDownloadOptions;
using core_widgets::HolidayDownloadOutcome;
using test_support::LoopbackHttpsServer;
using test_support::SilentListener;

const QString FIRST_PATH = QStringLiteral("/chosei/shukujitsu/syukujitsu.csv");
const QString SECOND_PATH = QStringLiteral("/chosei/shukujitsu/shukujitsu.csv");
const QByteArray HEADER = "国民の祝日・休日月日,国民の祝日・休日名称\r\n";
const QByteArray FIRST_BODY = HEADER + "2026/1/1,元日\r\n";
const QByteArray SECOND_BODY = HEADER + "2026/1/12,成人の日\r\n";
const std::string NO_DATES = "有効な祝日データが見つかりませんでした。";

// Keeps a body that holds a date of 2026, marked so that a test can tell the kept text from the raw body;
// refuses any other body as the programs' checks do.
struct CountingCheck {
    int calls = 0;
    core::Result<std::string> operator()(const QByteArray& body) {
        ++calls;
        if (!body.contains("2026/")) {
            return core::Failure{NO_DATES};
        }
        return "checked:" + body.toStdString();
    }
};

std::string checked(const QByteArray& body) {
    return "checked:" + body.toStdString();
}

QUrl unreachable(const QString& path) {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(test_support::unused_loopback_port()).arg(path));
}

// An entry of the error list must be the address, a line break, two blanks and the failure's description.
void expect_entry(const std::string& entry, const QUrl& address, const std::string& part_of_error) {
    const std::string head = address.toString().toStdString() + "\n  ";
    ASSERT_GE(entry.size(), head.size()) << entry;
    EXPECT_EQ(entry.substr(0, head.size()), head);
    const std::string error = entry.substr(head.size());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(part_of_error), std::string::npos) << "error: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "error: " << error;
}

// The cases that need a TLS connection to the loopback server are skipped where Qt's Schannel backend cannot
// make one. Under Wine it can neither act as the TLS server (Wine's CertFindChainInStore is a stub, so Qt
// finds no usable server certificate) nor trust an authority given in the TLS configuration (Qt hands it to
// Schannel as a PKCS#12 without a key, which Wine's PFXImportCertStore refuses). With any other backend a
// failing handshake fails the cases themselves.
std::optional<std::string> reason_to_skip_loopback_tls() {
    const QString failure = test_support::loopback_tls_failure();
    if (failure.isEmpty() || QSslSocket::activeBackend() != QStringLiteral("schannel")) {
        return std::nullopt;
    }
    return "needs a TLS connection to the loopback server, which Schannel cannot make here (under Wine it "
           "cannot serve TLS, CertFindChainInStore being a stub, nor trust an authority from the TLS "
           "configuration, PFXImportCertStore refusing a PKCS#12 without a key): " +
           failure.toStdString();
}

// What one address of a download does.
enum class Serve { good, missing, server_error, no_dates, oversized, silent, unreachable };

constexpr std::int64_t BODY_LIMIT = 1000;

struct OrderCase {
    std::string name;
    Serve first;
    Serve second;
    int winner;                            // the address that supplies the text, -1 for none
    std::vector<std::string> error_parts;  // per failed address, in order: a part of its description
    std::chrono::milliseconds timeout = 10s;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.name;
}

class HolidayDownloadOrderTest : public testing::TestWithParam<OrderCase> {
  protected:
    void SetUp() override {
        if (const auto reason = reason_to_skip_loopback_tls()) {
            GTEST_SKIP() << *reason;
        }
    }

    QUrl serve(Serve what, const QString& path, const QByteArray& body) {
        switch (what) {
            case Serve::good:
                server.answer(path, 200, body);
                break;
            case Serve::missing:
                server.answer(path, 404, "missing");
                break;
            case Serve::server_error:
                server.answer(path, 500, "broken");
                break;
            case Serve::no_dates:
                server.answer(path, 200, HEADER);
                break;
            case Serve::oversized:
                server.answer(path, 200, body.repeated(BODY_LIMIT / body.size() + 1));
                break;
            case Serve::silent:
                server.stay_silent(path);
                break;
            case Serve::unreachable:
                return unreachable(path);
        }
        return server.address(path);
    }

    LoopbackHttpsServer server{test_support::identity_issued_by_test_authority()};
};

TEST_P(HolidayDownloadOrderTest, TheFirstAddressThatDeliversCheckedTextWinsAndEveryFailureIsListed) {
    const OrderCase& c = GetParam();
    const std::vector<QUrl> addresses = {serve(c.first, FIRST_PATH, FIRST_BODY),
                                         serve(c.second, SECOND_PATH, SECOND_BODY)};
    HolidayDownloadOptions options;
    options.addresses = addresses;
    options.timeout = c.timeout;
    options.max_body_bytes = BODY_LIMIT;
    options.trusted_authorities = {test_support::test_authority()};
    CountingCheck check;
    QElapsedTimer elapsed;
    elapsed.start();

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    EXPECT_LT(elapsed.elapsed(), 10000);  // far below one default time-out (under Wine TLS starts slowly)
    if (c.winner < 0) {
        EXPECT_FALSE(outcome.text.has_value());
        EXPECT_TRUE(outcome.address.isEmpty());
    } else {
        EXPECT_EQ(outcome.text, checked(c.winner == 0 ? FIRST_BODY : SECOND_BODY));
        EXPECT_EQ(outcome.address, addresses[c.winner]);
    }
    ASSERT_EQ(outcome.errors.size(), c.error_parts.size())
        << "server: " << server.connection_errors().join('\n').toStdString();
    for (std::size_t i = 0; i < c.error_parts.size(); ++i) {
        expect_entry(outcome.errors[i], addresses[i], c.error_parts[i]);
    }
    // Nothing after the winner is asked for.
    QStringList expected_requests;
    const int last_tried = c.winner < 0 ? 1 : c.winner;
    for (int i = 0; i <= last_tried; ++i) {
        if ((i == 0 ? c.first : c.second) != Serve::unreachable) {
            expected_requests << addresses[i].path();
        }
    }
    EXPECT_EQ(server.requested_paths(), expected_requests);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HolidayDownloadOrderTest,
    testing::Values(
        OrderCase{"first_good", Serve::good, Serve::good, 0, {}},
        OrderCase{"first_missing", Serve::missing, Serve::good, 1, {"Not Found"}},
        OrderCase{"first_without_dates", Serve::no_dates, Serve::good, 1, {NO_DATES}},
        OrderCase{"first_too_large", Serve::oversized, Serve::good, 1, {"larger than 1000 bytes"}},
        OrderCase{"first_never_answering",
                  Serve::silent,
                  Serve::good,
                  1,
                  {"No complete answer within 300 ms"},
                  300ms},
        OrderCase{
            "both_failing", Serve::missing, Serve::server_error, -1, {"Not Found", "Internal Server Error"}},
        OrderCase{"without_dates_then_unreachable",
                  Serve::no_dates,
                  Serve::unreachable,
                  -1,
                  {NO_DATES, "refused"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

struct TrustCase {
    std::string name;
    bool server_issued_by_test_authority;
    bool trust_test_authority;  // otherwise the system's trust store
    bool succeeds;
};

std::ostream& operator<<(std::ostream& out, const TrustCase& c) {
    return out << c.name;
}

class HolidayDownloadTrustTest : public testing::TestWithParam<TrustCase> {
  protected:
    void SetUp() override {
        if (const auto reason = reason_to_skip_loopback_tls()) {
            GTEST_SKIP() << *reason;
        }
    }
};

TEST_P(HolidayDownloadTrustTest, OnlyACertificateThatLeadsToATrustedAuthorityIsAccepted) {
    const TrustCase& c = GetParam();
    LoopbackHttpsServer server{c.server_issued_by_test_authority
                                   ? test_support::identity_issued_by_test_authority()
                                   : test_support::self_signed_identity()};
    server.answer(FIRST_PATH, 200, FIRST_BODY);
    HolidayDownloadOptions options;
    options.addresses = {server.address(FIRST_PATH)};
    if (c.trust_test_authority) {
        options.trusted_authorities = {test_support::test_authority()};
    }
    CountingCheck check;

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    if (c.succeeds) {
        EXPECT_EQ(outcome.text, checked(FIRST_BODY));
        EXPECT_TRUE(outcome.errors.empty())
            << outcome.errors.front() << "\nserver: " << server.connection_errors().join('\n').toStdString();
    } else {
        EXPECT_FALSE(outcome.text.has_value());
        ASSERT_EQ(outcome.errors.size(), 1u);
        expect_entry(outcome.errors[0], options.addresses[0], "");
        // The request never left the client: nothing was sent over a connection it did not trust.
        EXPECT_TRUE(server.requested_paths().isEmpty());
        EXPECT_EQ(check.calls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HolidayDownloadTrustTest,
                         testing::Values(TrustCase{"issued_by_the_trusted_authority", true, true, true},
                                         TrustCase{"self_signed", false, true, false},
                                         TrustCase{"authority_unknown_to_the_system", true, false, false}),
                         [](const testing::TestParamInfo<TrustCase>& info) { return info.param.name; });

struct RedirectCase {
    std::string name;
    int status;
    QString location;  // "{port}" stands for the server's own port, "{other}" for another listening one
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const RedirectCase& c) {
    return out << c.name;
}

class HolidayDownloadRedirectTest : public testing::TestWithParam<RedirectCase> {
  protected:
    void SetUp() override {
        if (const auto reason = reason_to_skip_loopback_tls()) {
            GTEST_SKIP() << *reason;
        }
    }
};

TEST_P(HolidayDownloadRedirectTest, ARedirectIsFollowedOnlyOnTheAddressesOwnHostOverHttps) {
    const RedirectCase& c = GetParam();
    LoopbackHttpsServer server{test_support::identity_issued_by_test_authority()};
    LoopbackHttpsServer other{test_support::identity_issued_by_test_authority()};
    const QString moved = QStringLiteral("/moved/syukujitsu.csv");
    // Both servers would deliver the file, and the certificate names both 127.0.0.1 and localhost: only the
    // redirect's own target decides.
    server.answer(moved, 200, FIRST_BODY);
    other.answer(moved, 200, FIRST_BODY);
    QString location = c.location;
    location.replace(QStringLiteral("{port}"), QString::number(server.serverPort()));
    location.replace(QStringLiteral("{other}"), QString::number(other.serverPort()));
    server.redirect(FIRST_PATH, c.status, location.toUtf8());
    HolidayDownloadOptions options;
    options.addresses = {server.address(FIRST_PATH)};
    options.trusted_authorities = {test_support::test_authority()};
    CountingCheck check;

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    const QStringList requested = server.requested_paths() + other.requested_paths();
    if (c.followed) {
        EXPECT_EQ(outcome.text, checked(FIRST_BODY));
        EXPECT_TRUE(outcome.errors.empty()) << outcome.errors.front();
        EXPECT_EQ(requested, (QStringList{FIRST_PATH, moved}));
    } else {
        EXPECT_FALSE(outcome.text.has_value());
        ASSERT_EQ(outcome.errors.size(), 1u);
        expect_entry(outcome.errors[0], options.addresses[0],
                     "refused: it leaves https://127.0.0.1:" + std::to_string(server.serverPort()));
        EXPECT_EQ(requested, QStringList{FIRST_PATH}) << "the redirect's target is never asked";
        EXPECT_EQ(check.calls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HolidayDownloadRedirectTest,
    testing::Values(RedirectCase{"same_host", 302,
                                 QStringLiteral("https://127.0.0.1:{port}/moved/syukujitsu.csv"), true},
                    RedirectCase{"relative", 301, QStringLiteral("/moved/syukujitsu.csv"), true},
                    RedirectCase{"another_name_for_the_same_machine", 302,
                                 QStringLiteral("https://localhost:{port}/moved/syukujitsu.csv"), false},
                    RedirectCase{"another_port", 302,
                                 QStringLiteral("https://127.0.0.1:{other}/moved/syukujitsu.csv"), false},
                    RedirectCase{"plain_http", 302,
                                 QStringLiteral("http://127.0.0.1:{port}/moved/syukujitsu.csv"), false}),
    [](const testing::TestParamInfo<RedirectCase>& info) { return info.param.name; });

// The cases below need no TLS connection to succeed, so they run under Wine as well.

TEST(HolidayDownload, AServerThatNeverAnswersFailsAfterTheTimeOutAndTheNextAddressIsTried) {
    SilentListener first;
    SilentListener second;
    const std::vector<QUrl> addresses = {first.address(FIRST_PATH), second.address(SECOND_PATH)};
    HolidayDownloadOptions options;
    options.addresses = addresses;
    options.timeout = 300ms;
    CountingCheck check;
    QElapsedTimer elapsed;
    elapsed.start();

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    EXPECT_LT(elapsed.elapsed(), 10000);  // far below one default time-out (under Wine TLS starts slowly)
    EXPECT_FALSE(outcome.text.has_value());
    ASSERT_EQ(outcome.errors.size(), 2u);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        EXPECT_EQ(outcome.errors[i],
                  addresses[i].toString().toStdString() + "\n  No complete answer within 300 ms");
    }
    EXPECT_EQ(first.connections(), 1);
    EXPECT_EQ(second.connections(), 1);
}

TEST(HolidayDownload, UnreachableAddressesAreListedInOrderAndNoTextIsKept) {
    const std::vector<QUrl> addresses = {unreachable(FIRST_PATH), unreachable(SECOND_PATH)};
    HolidayDownloadOptions options;
    options.addresses = addresses;
    CountingCheck check;

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    EXPECT_FALSE(outcome.text.has_value());
    EXPECT_TRUE(outcome.address.isEmpty());
    ASSERT_EQ(outcome.errors.size(), 2u);
    expect_entry(outcome.errors[0], addresses[0], "refused");
    expect_entry(outcome.errors[1], addresses[1], "refused");
    EXPECT_EQ(check.calls, 0);
}

TEST(HolidayDownload, AnAddressWithoutHttpsIsNeverContacted) {
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&plain, &QTcpServer::newConnection, [&connections] { ++connections; });
    HolidayDownloadOptions options;
    options.addresses = {
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(plain.serverPort()).arg(FIRST_PATH))};
    CountingCheck check;

    const HolidayDownloadOutcome outcome = download_holiday_csv(options, std::ref(check), nullptr);

    ASSERT_EQ(outcome.errors.size(), 1u);
    expect_entry(outcome.errors[0], options.addresses[0], "HTTPS");
    EXPECT_EQ(connections, 0);
}

TEST(HolidayDownload, TheCabinetOfficeAddressesAreTriedOverHttpsInTheirFixedOrder) {
    const std::vector<QUrl> addresses = core_widgets::default_holiday_csv_addresses();

    ASSERT_EQ(addresses.size(), 2u);
    for (const QUrl& address : addresses) {
        EXPECT_EQ(address.scheme(), QStringLiteral("https"));
        EXPECT_FALSE(address.host().isEmpty());
        EXPECT_EQ(address.port(), -1);
        EXPECT_EQ(address.host(), addresses[0].host());
    }
    EXPECT_EQ(addresses[0].path(), FIRST_PATH);
    EXPECT_EQ(addresses[1].path(), SECOND_PATH);
    EXPECT_EQ(HolidayDownloadOptions{}.addresses, addresses);
    EXPECT_EQ(HolidayDownloadOptions{}.timeout, 15s);
}

}  // namespace
