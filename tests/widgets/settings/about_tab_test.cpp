/*
 * Checks the settings window's fourth tab. The version label and the seven-line history, newest
 * first, must read the same before and after a save builds the window anew. The survey button
 * opens the configured address on every click, without touching the model or showing a message,
 * and it is disabled when no address is set.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "support/widgets/mirevane_fixture.h"

namespace {

class AboutTabTest : public test_support::MirevaneFixture {
  protected:
    // Every helper looks the tab up again on each call, because a save replaces the window's
    // content and a pointer kept from before would point at the old widgets.
    QWidget* about_tab() const { return window->findChild<QTabWidget*>("notebook")->widget(3); }
    QPushButton* survey() const { return about_tab()->findChild<QPushButton*>("survey_button"); }
    QStringList history() const {
        QStringList lines;
        for (const QLabel* label :
             about_tab()->findChild<QGroupBox*>("about_history")->findChildren<QLabel*>()) {
            lines << label->text();
        }
        return lines;
    }
};

TEST_F(AboutTabTest, ShowsTheVersionAndTheHistoryNewestFirstAlsoAfterASave) {
    start();
    // The second pass runs after the save click at the end of the first pass, so it checks the
    // rebuilt tab.
    for (int build = 0; build < 2; ++build) {
        EXPECT_EQ(about_tab()->findChild<QLabel*>("about_version")->text(), "Version 1.6");
        const QStringList lines = history();
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(
            lines.front(),
            "2026/07/23 ver 1.6 利用可能時間、解除仕様、制限理由・使用時間表示、指定動作、祝日CSV保持を改善");
        EXPECT_EQ(lines.back(), "2025/12/03 ver 1.0.0 初版リリース");
        save_button()->click();  // the window is built anew
    }
    EXPECT_EQ(window->windowTitle(), "Mirevane（Ver 1.6）");
}

TEST_F(AboutTabTest, TheSurveyButtonOpensTheFormEachTimeAndChangesNothing) {
    survey_url = "https://survey.example/form?id=1&lang=ja";
    start();
    ASSERT_TRUE(survey()->isEnabled());
    survey()->click();
    survey()->click();
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[1].file, "https://survey.example/form?id=1&lang=ja");
    // The address goes to the shell with no parameters.
    EXPECT_FALSE(shell.requests[1].parameters.has_value());
    EXPECT_FALSE(app->model().changed());
    EXPECT_TRUE(prompts.shown.empty()) << "no message, also when no browser starts";
}

TEST_F(AboutTabTest, WithoutAnAddressTheSurveyButtonIsDisabled) {
    start();
    EXPECT_FALSE(survey()->isEnabled());
    // QAbstractButton::click does nothing on a disabled button, so no shell request may follow.
    survey()->click();
    EXPECT_TRUE(shell.requests.empty());
}

}  // namespace
