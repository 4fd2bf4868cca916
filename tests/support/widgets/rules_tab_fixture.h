#pragma once

// The settings program started with saved rules and its rules tab open, for tests that drive the tab as a
// person would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "support/widgets/mirevane_fixture.h"

namespace test_support {

class RulesTabTest : public MirevaneFixture {
  protected:
    std::filesystem::path settings_path() const { return data_path("Mirevane.json"); }

    // Starts the program with these saved rules (names "A", "B", ...) and opens the rules tab.
    void start_with_rules(std::string_view names) {
        app.reset();
        window.reset();
        // Rules from 21:00 to 06:00 on Mondays and Tuesdays.
        std::string rules;
        for (const char name : names) {
            rules += std::string(rules.empty() ? "" : ", ") + R"({"id": 1, "name": ")" + name +
                     R"(", "start_time": "21:00", "end_time": "06:00", "days": {"mon": true, "tue": true}})";
        }
        folder.write("local/Mirevane/Mirevane.json", R"({"rules": [)" + rules + "]}");
        start();
        window->findChild<QTabWidget*>("notebook")->setCurrentIndex(1);
        std::filesystem::remove(settings_path());
    }

    QWidget* tab() const { return window->findChild<QWidget*>("rules_tab"); }
    QList<QWidget*> rows() const { return tab()->findChildren<QWidget*>("rule_row"); }
    template <class Widget>
    Widget* in_row(int row, const char* name) const {
        return rows().at(row)->findChild<Widget*>(name);
    }
    void click(const char* button) const { tab()->findChild<QPushButton*>(button)->click(); }

    std::string names() const {
        std::string result;
        for (const auto& rule : app->model().values().rules) {
            result += rule.name + (&rule == &app->model().values().rules.back() ? "" : ",");
        }
        return result;
    }

    // The rows drawn as selected: radio set and grey background, and never one without the other.
    std::vector<int> highlighted() const {
        std::vector<int> result;
        for (int row = 0; row < rows().size(); ++row) {
            const QImage picture = rows().at(row)->grab().toImage();
            const bool grey = picture.pixelColor(picture.width() - 2, 1) == QColor("#E0E0E0");
            EXPECT_EQ(in_row<QRadioButton>(row, "rule_select")->isChecked(), grey) << "row " << row;
            if (grey) {
                result.push_back(row);
            }
        }
        return result;
    }

    QScrollBar* scroll_bar() const {
        return tab()->findChild<QScrollArea*>("rule_list")->verticalScrollBar();
    }
};

}  // namespace test_support
