// The small modal window that names the address being fetched while the holiday file downloads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

#include "support/network/loopback_https_server.h"
#include "widgets/holiday_download.h"

namespace {

using namespace std::chrono_literals;
using core_widgets::download_holiday_csv;
using core_widgets::HolidayDownloadOptions;
using core_widgets::HolidayDownloadOutcome;
using test_support::SilentListener;

const QString FIRST_PATH = QStringLiteral("/chosei/shukujitsu/syukujitsu.csv");
const QString SECOND_PATH = QStringLiteral("/chosei/shukujitsu/shukujitsu.csv");

// What the modal window showed at the moment a server was contacted.
struct ProgressSeen {
    QString window;
    QString message;
    QString address;
    QWidget* parent = nullptr;
};

ProgressSeen progress_now() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return {};
    }
    auto* message = modal->findChild<QLabel*>(QStringLiteral("download_message"));
    auto* address = modal->findChild<QLabel*>(QStringLiteral("download_address"));
    return {modal->objectName(), message ? message->text() : QString(), address ? address->text() : QString(),
            modal->parentWidget()};
}

TEST(HolidayDownload, AModalWindowNamesEachAddressWhileItIsFetchedAndClosesAtTheEnd) {
    for (const bool with_owner : {true, false}) {
        SCOPED_TRACE(with_owner ? "owned by a window" : "without an owner");
        SilentListener first;
        SilentListener second;
        std::vector<ProgressSeen> seen;
        first.on_connection([&seen] { seen.push_back(progress_now()); });
        second.on_connection([&seen] { seen.push_back(progress_now()); });
        QWidget owner;
        HolidayDownloadOptions options;
        options.addresses = {first.address(FIRST_PATH), second.address(SECOND_PATH)};
        options.timeout = 200ms;
        const auto check = [](const QByteArray&) -> core::Result<std::string> {
            return core::Failure{"no dates"};
        };

        const HolidayDownloadOutcome outcome =
            download_holiday_csv(options, check, with_owner ? &owner : nullptr);

        EXPECT_EQ(outcome.errors.size(), 2u);
        ASSERT_EQ(seen.size(), 2u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].window, QStringLiteral("holiday_download_progress"));
            EXPECT_EQ(seen[i].message, QStringLiteral("祝日CSVをダウンロードしています…"));
            EXPECT_EQ(seen[i].address, options.addresses[i].toDisplayString());
            EXPECT_EQ(seen[i].parent, with_owner ? &owner : nullptr);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("holiday_download_progress")), nullptr);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_NE(window->objectName(), QStringLiteral("holiday_download_progress"));
        }
    }
}

// A picture of the progress window for a person to look at, when RAVIK_SCREENSHOT_DIR names a folder.
TEST(HolidayDownloadScreenshots, ProgressWindow) {
    const QString directory = qEnvironmentVariable("RAVIK_SCREENSHOT_DIR");
    if (directory.isEmpty()) {
        GTEST_SKIP() << "set RAVIK_SCREENSHOT_DIR to take screenshots";
    }
    QDir().mkpath(directory);
    SilentListener server;
    bool saved = false;
    server.on_connection([&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        saved = window->grab().save(directory + QStringLiteral("/holiday_download_progress.png"));
    });
    HolidayDownloadOptions options;
    options.addresses = {core_widgets::default_holiday_csv_addresses()[0]};
    options.addresses[0].setHost(QStringLiteral("127.0.0.1"));
    options.addresses[0].setPort(server.serverPort());
    options.timeout = 300ms;

    (void)download_holiday_csv(
        options, [](const QByteArray&) -> core::Result<std::string> { return core::Failure{"no dates"}; },
        nullptr);

    EXPECT_TRUE(saved);
}

}  // namespace
