#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "support/core/temp_folder.h"
#include "support/widgets/mirevane_fixture.h"
#include "widgets/notice_window.h"

namespace test_support {

// The three minute entries of the notices card, first to last.
using Leads = std::array<const char*, 3>;

// The settings program on the notices tab: starts it on a given notices file and drives the card as a
// person does (clicks and keystrokes).
class NoticesTabTest : public MirevaneFixture {
  protected:
    static constexpr int NOTICES_TAB = 4;

    // Starts with `file` as the notices file (none when empty) and shows the notices tab.
    void start_with(const std::string& file = "") {
        std::filesystem::create_directories(data_path(""));
        if (!file.empty()) {
            folder.write("local/Mirevane/Mirevane_notices.json", file);
        }
        start();
        notebook()->setCurrentIndex(NOTICES_TAB);
    }
    // Ends the program as a test case ends it, for the next case to start anew.
    void stop() {
        app.reset();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts = {};
        launcher.starts.clear();
        std::filesystem::remove_all(data_path(""));
    }

    QTabWidget* notebook() const { return window->findChild<QTabWidget*>("notebook"); }
    QCheckBox* notices_switch() const { return window->findChild<QCheckBox*>("notices_enabled"); }
    QLineEdit* lead(int number) const {
        return window->findChild<QLineEdit*>(QStringLiteral("notice_lead_%1").arg(number));
    }
    std::array<QString, 3> leads() const { return {lead(1)->text(), lead(2)->text(), lead(3)->text()}; }
    static std::array<QString, 3> leads(const Leads& texts) {
        return {QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1]), QString::fromUtf8(texts[2])};
    }
    QString unsaved_mark() const { return window->findChild<QLabel*>("bottom_status_label")->text(); }

    // Replaces what entry `number` holds by typing `text`, keystroke by keystroke.
    void type_into(int number, const char* text) {
        QLineEdit* entry = lead(number);
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, QString::fromUtf8(text));
    }
    // Ticks the switch when it is off, types the three entries, and leaves the switch as `enabled` says.
    void enter(bool enabled, const Leads& texts) {
        if (!notices_switch()->isChecked()) {
            notices_switch()->click();
        }
        for (int number = 1; number <= 3; ++number) {
            type_into(number, texts[number - 1]);
        }
        if (!enabled) {
            notices_switch()->click();
        }
    }

    std::optional<std::string> notices_file() const {
        if (!std::filesystem::exists(data_path("Mirevane_notices.json"))) {
            return std::nullopt;
        }
        return test_support::read_bytes(data_path("Mirevane_notices.json"));
    }

    // The notice shown now, or none.
    static core_widgets::NoticeWindow* open_notice() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<core_widgets::NoticeWindow*>(widget);
            if (notice != nullptr && notice->isVisible()) {
                return notice;
            }
        }
        return nullptr;
    }
};

}  // namespace test_support
