#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>
#include <algorithm>
#include <functional>
#include <string>

#include "support/widgets/dialog_script.h"
#include "support/widgets/screenshots.h"
#include "widgets/prompts.h"
#include "widgets/qt_timers.h"
#include "widgets/translation.h"

namespace {

bool has_japanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

// The real message boxes and file chooser with Qt's Japanese translation loaded, as both programs start.
class QtPromptsTest : public testing::Test {
  protected:
    void SetUp() override {
        translator_ = core_widgets::install_qt_translation(*qApp);
        ASSERT_NE(translator_, nullptr)
            << "qtbase_ja.qm was found neither beside the program nor in Qt's folder";
    }
    void TearDown() override { delete translator_; }

    // The texts of the buttons of the message box that `open` shows, sorted and joined.
    std::string message_box_buttons(const std::function<void()>& open) {
        QStringList texts;
        test_support::script_dialog<QMessageBox>({[&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                texts << button->text();
            }
            texts.sort();
            box.done(QMessageBox::Cancel);
        }});
        open();
        return texts.join(" | ").toStdString();
    }

    core_widgets::QtTimers timers_;
    core_widgets::QtPrompts prompts_{timers_};
    QTranslator* translator_ = nullptr;
};

TEST_F(QtPromptsTest, MessageBoxButtonsReadInJapanese) {
    struct Case {
        const char* box;
        std::function<void(core_widgets::Prompts&)> open;
        QStringList buttons;
    };
    const QStringList yes_no_cancel = {"はい", "いいえ", "キャンセル"};
    const Case cases[] = {
        {"the close question",
         [](core_widgets::Prompts& p) {
             p.ask_yes_no_cancel(nullptr, "設定の保存", "設定が変更されています。");
         },
         yes_no_cancel},
        {"a yes/no question",
         [](core_widgets::Prompts& p) { p.ask_yes_no(nullptr, "パスワード解除", "解除しますか？"); },
         {"はい", "いいえ"}},
        {"an information box",
         [](core_widgets::Prompts& p) { p.show_info(nullptr, "情報", "保存しました"); },
         {"OK"}},
        {"a warning box", [](core_widgets::Prompts& p) { p.show_warning(nullptr, "警告", "注意"); }, {"OK"}},
        {"an error box", [](core_widgets::Prompts& p) { p.show_error(nullptr, "エラー", "失敗"); }, {"OK"}},
    };
    for (const Case& c : cases) {
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(message_box_buttons([&] { c.open(prompts_); }), expected.join(" | ").toStdString())
            << c.box;
    }
}

TEST_F(QtPromptsTest, TheCloseQuestionsAnswersFollowItsButtons) {
    const std::pair<QString, core_widgets::Prompts::Answer> cases[] = {
        {"はい", core_widgets::Prompts::Answer::yes},
        {"いいえ", core_widgets::Prompts::Answer::no},
        {"キャンセル", core_widgets::Prompts::Answer::cancel},
    };
    for (const auto& [label, answer] : cases) {
        test_support::script_dialog<QMessageBox>({[&label](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == label) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << label.toStdString();
        }});
        EXPECT_EQ(prompts_.ask_yes_no_cancel(nullptr, "設定の保存", "設定が変更されています。"), answer)
            << label.toStdString();
    }
}

// Qt draws its own file dialog where the platform offers none (Linux without a desktop's theme, the
// offscreen platform): its labels and buttons are Qt's texts.
TEST_F(QtPromptsTest, TheFileChooserReadsInJapanese) {
    QStringList english;
    int labels = 0;
    test_support::script_dialog<QFileDialog>({[&](QFileDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && label->isVisibleTo(&dialog)) {
                ++labels;
                if (!has_japanese(label->text())) {
                    english << label->text();
                }
            }
        }
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty() && button->isVisibleTo(&dialog) && !has_japanese(button->text())) {
                english << button->text();
            }
        }
        dialog.reject();
    }});
    const auto chosen =
        prompts_.choose_file(nullptr, "実行ファイルを選択", QString(), "すべてのファイル (*.*)");
    EXPECT_FALSE(chosen.has_value());
    EXPECT_GE(labels, 3) << "look in, file name, file type";
    EXPECT_TRUE(english.isEmpty()) << english.join(" | ").toStdString();
}

// A picture of the close question for a person to look at (RAVIK_SCREENSHOT_DIR).
TEST_F(QtPromptsTest, PictureOfTheCloseQuestion) {
    const test_support::ScreenshotFolder folder;
    if (!folder.wanted()) {
        GTEST_SKIP() << "RAVIK_SCREENSHOT_DIR is not set";
    }
    test_support::script_dialog<QMessageBox>({[&folder](QMessageBox& box) {
        folder.save(box, "close_question");
        box.done(QMessageBox::Cancel);
    }});
    prompts_.ask_yes_no_cancel(nullptr, "設定の保存",
                               "設定が変更されています。\n\n「はい」: 設定を**保存して**終了\n"
                               "「いいえ」: 設定を**保存せずに**終了\n「キャンセル」: 終了を中断");
}

}  // namespace
