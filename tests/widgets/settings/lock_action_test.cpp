// The lock action's four choices on the basic tab and the custom action's dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/dialogs/custom_action_dialog.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using settings::CustomActionDialog;
using Step = std::function<void(CustomActionDialog&)>;

class LockActionTest : public test_support::MirevaneFixture {
  protected:
    void start_with(const std::string& action_type, const std::string& target = "",
                    const std::string& arguments = "") {
        folder.write("local/Mirevane/Mirevane.json",
                     R"({"lock_action": {"action_type": ")" + action_type + R"(", "custom_target": ")" +
                         target + R"(", "custom_arguments": ")" + arguments + R"("}})");
        start();
    }

    QRadioButton* choice(const std::string& value) const {
        return window->findChild<QRadioButton*>(QString::fromStdString("action_" + value));
    }
    // Clicks a choice, with the steps to take in the custom dialog should it open.
    void click(const std::string& value, std::vector<Step> steps = {}) {
        if (!steps.empty()) {
            test_support::script_dialog<CustomActionDialog>(std::move(steps));
        }
        choice(value)->click();
    }
    const core::LockAction& action() const { return app->model().values().lock_action; }
    QWidget* custom_row() const { return window->findChild<QWidget*>("custom_action_controls"); }
    QString summary() const { return window->findChild<QLabel*>("custom_action_summary")->text(); }

    static Step type(const char* entry, const QString& text) {
        return
            [entry, text](CustomActionDialog& dialog) { dialog.findChild<QLineEdit*>(entry)->setText(text); };
    }
    static Step press(const char* button) {
        return [button](CustomActionDialog& dialog) { dialog.findChild<QPushButton*>(button)->click(); };
    }
};

TEST_F(LockActionTest, ACancelledFirstCustomSettingFallsBackToTheLastOtherChoice) {
    struct Case {
        const char* saved;
        std::vector<const char*> clicks_before;
        const char* fallback;
    };
    const Case cases[] = {
        {"lock", {"shutdown"}, "shutdown"},
        {"sleep", {}, "sleep"},
        {"custom", {}, "lock"},  // never another choice in this window: the lock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        app.reset();
        start_with(c.saved);
        for (const char* value : c.clicks_before) {
            click(value);
        }
        app->model().clear_changed();
        click("custom", {press("custom_cancel")});
        EXPECT_EQ(action().action_type, c.fallback);
        EXPECT_TRUE(choice(c.fallback)->isChecked());
        EXPECT_FALSE(custom_row()->isVisibleTo(window.get()));
        EXPECT_TRUE(app->model().changed()) << "the click marks the settings unsaved all the same";
    }
}

TEST_F(LockActionTest, ACancelledDialogKeepsAnEarlierTarget) {
    start_with("sleep", "C:\\\\tools\\\\bell.exe", "--loud");
    click("custom", {type("custom_target", "other.exe"), press("custom_cancel")});
    EXPECT_EQ(action().action_type, "custom");
    EXPECT_EQ(action().custom_target, "C:\\tools\\bell.exe");
    EXPECT_EQ(action().custom_arguments, "--loud");
    EXPECT_TRUE(custom_row()->isVisibleTo(window.get()));
    EXPECT_EQ(summary(), "設定：C:\\tools\\bell.exe  --loud");

    // "指定動作の設定..." then "キャンセル" changes nothing.
    app->model().clear_changed();
    test_support::script_dialog<CustomActionDialog>({press("custom_cancel")});
    window->findChild<QPushButton*>("custom_action_button")->click();
    EXPECT_EQ(action().custom_target, "C:\\tools\\bell.exe");
    EXPECT_FALSE(app->model().changed());
}

TEST_F(LockActionTest, SetStoresTargetWithoutBlanksAndQuotesAndArgumentsAsTyped) {
    start_with("lock");
    click("custom",
          {type("custom_target", QStringLiteral("  \"C:\\Program Files\\日本 語\\app.exe\"  ")),
           type("custom_arguments", QStringLiteral(" --名前 \"山田 太郎\"  ")), press("custom_confirm")});
    EXPECT_EQ(action().action_type, "custom");
    EXPECT_EQ(action().custom_target, "C:\\Program Files\\日本 語\\app.exe");
    EXPECT_EQ(action().custom_arguments, "--名前 \"山田 太郎\"");
    EXPECT_TRUE(custom_row()->isVisibleTo(window.get()));
    EXPECT_EQ(summary(), QStringLiteral("設定：C:\\Program Files\\日本 語\\app.exe  --名前 \"山田 太郎\""));

    save_button()->click();
    const std::string written = test_support::read_bytes(data_path("Mirevane.json"));
    EXPECT_NE(written.find(R"("custom_target": "C:\\Program Files\\日本 語\\app.exe")"), std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("custom_arguments": "--名前 \"山田 太郎\"")"), std::string::npos) << written;
}

TEST_F(LockActionTest, AnEmptyTargetIsRefusedAndTheDialogStaysOpen) {
    start_with("lock");
    for (const QString& typed : {QString(), QStringLiteral("   "), QStringLiteral(" \"\" ")}) {
        prompts.shown.clear();
        bool still_open = false;
        click("custom",
              {type("custom_target", typed), press("custom_confirm"), [&](CustomActionDialog& dialog) {
                   still_open = dialog.isVisible();
                   dialog.reject();
               }});
        EXPECT_TRUE(still_open) << typed.toStdString();
        const auto errors = prompts.shown_of("error");
        ASSERT_EQ(errors.size(), 1u) << typed.toStdString();
        EXPECT_EQ(errors[0].title, "入力エラー");
        EXPECT_EQ(errors[0].text, "実行するファイルまたはコマンドを入力してください。");
        EXPECT_EQ(action().action_type, "lock");
    }
}

TEST_F(LockActionTest, BrowseStartsInTheTypedTargetsFolderAndTakesTheChosenFile) {
    const auto tools = folder.path() / "tools";
    std::filesystem::create_directories(tools);
    const QString tools_text =
        QDir::fromNativeSeparators(QString::fromStdString(platform::path_to_utf8(tools)));
    start_with("lock");
    prompts.chosen_files = {std::nullopt, tools_text + "/chosen.bat"};
    QString after_cancel;
    click("custom", {type("custom_target", "\"" + tools_text + "/typed.exe\""), press("custom_browse"),
                     [&](CustomActionDialog& dialog) {
                         after_cancel = dialog.findChild<QLineEdit*>("custom_target")->text();
                     },
                     type("custom_target", "notepad.exe"), press("custom_browse"), press("custom_confirm")});
    const auto chooser = prompts.shown_of("choose_file");
    ASSERT_EQ(chooser.size(), 2u);
    EXPECT_EQ(chooser[0].title,
              "実行するファイルを選択|実行ファイル (*.exe *.com *.bat *.cmd);;すべてのファイル (*.*)");
    EXPECT_EQ(QDir::fromNativeSeparators(chooser[0].text), tools_text);
    EXPECT_EQ(chooser[1].text, "") << "a bare command has no folder: the chooser's own default";
    EXPECT_EQ(after_cancel, "\"" + tools_text + "/typed.exe\"") << "cancelling changes nothing";
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromStdString(action().custom_target)),
              tools_text + "/chosen.bat");
}

}  // namespace
