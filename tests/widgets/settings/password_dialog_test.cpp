// The password dialog: set, change and remove, behind the current password, and the offer after
// installation.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/handoff/password_store.h"
#include "settings/dialogs/password_dialog.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/mirevane_fixture.h"

namespace {

using namespace std::chrono_literals;
using settings::PasswordDialog;
using Step = std::function<void(PasswordDialog&)>;

// Password-dialog fixture: a flag file, the stored registry value, and scripted steps run in each
// dialog.
class PasswordDialogTest : public test_support::MirevaneFixture {
  protected:
    // flag() is the path checked afterwards; write_flag() creates the flag file with empty
    // content.
    std::filesystem::path flag() const { return data_path("first_launch_prompt.flag"); }
    void write_flag() { folder.write("local/Mirevane/first_launch_prompt.flag", ""); }
    // Gives the value under PasswordHash, or "(missing)" when there is none. This tells an absent
    // value apart from the empty text that a removal stores.
    std::string stored() const {
        const auto found = registry.values.find({"Software\\RavikApp", "PasswordHash"});
        return found == registry.values.end() ? "(missing)" : found->second;
    }

    // The steps run in the dialog, which the offer opens 300 ms after the window.
    void offer(std::vector<Step> steps) {
        // Queues the steps for the next PasswordDialog; advancing time then lets the offer open
        // it.
        test_support::script_dialog<PasswordDialog>(std::move(steps));
        // Exactly the offer's delay; the first test shows 299 ms is not enough.
        time.advance(300ms);
    }
    void press_change(std::vector<Step> steps) {
        test_support::script_dialog<PasswordDialog>(std::move(steps));
        // The steps run in the dialog this click opens, if authentication lets it open.
        window->findChild<QPushButton*>("change_password")->click();
    }
    // Fills both the new entry and the confirmation entry.
    static Step type(const QString& first, const QString& second) {
        return [first, second](PasswordDialog& dialog) {
            dialog.findChild<QLineEdit*>("new_password")->setText(first);
            dialog.findChild<QLineEdit*>("confirm_password")->setText(second);
        };
    }
    // Clicks the dialog's button with that object name.
    static Step press(const char* button) {
        return [button](PasswordDialog& dialog) { dialog.findChild<QPushButton*>(button)->click(); };
    }
    // Records that the dialog opened, then rejects it. If no dialog opens, the bool stays false.
    // The bool is captured by reference, so it must outlive the scripted run.
    static Step note_opened(bool& opened) {
        return [&opened](PasswordDialog& dialog) {
            opened = true;
            dialog.reject();
        };
    }
};

TEST_F(PasswordDialogTest, FirstLaunchSetsThePasswordWhichTheNextStartAsksFor) {
    write_flag();
    // No stored password, so the start asks no question.
    start();
    time.advance(299ms);
    EXPECT_TRUE(prompts.shown.empty());
    // Matching text in both entries, then apply.
    offer({type("初期 pass", "初期 pass"), press("password_apply")});

    EXPECT_TRUE(core::verify_password("初期 pass", stored()));
    EXPECT_FALSE(std::filesystem::exists(flag()));
    const auto infos = prompts.shown_of("info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].title, "成功");
    EXPECT_EQ(infos[0].text, "パスワードが設定されました。");
    // Setting the password marks the model changed.
    EXPECT_TRUE(app->model().changed());

    // Ends the program, and clears the recorded prompts, so the count below covers only the second
    // start.
    app.reset();
    prompts.shown.clear();
    start();
    EXPECT_EQ(prompts.shown_of("password").size(), 1u) << "the next start asks for it";
}

// How the first-launch offer can end, and whether the flag is gone afterwards.
TEST_F(PasswordDialogTest, EachAnswerToTheOfferDecidesTheFlag) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool flag_remains;
        const char* info;  // the information box shown, or none
    };
    // Applying with both entries empty shows an information box and removes the flag. Cancel
    // removes the flag silently. Closing the window keeps the flag for the next start.
    const Case cases[] = {
        {"both empty", {press("password_apply")}, false, "パスワードは変更されていません。"},
        {"cancel", {press("password_cancel")}, false, nullptr},
        {"close box", {[](PasswordDialog& dialog) { dialog.close(); }}, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs on a fresh program with a fresh flag.
        app.reset();
        prompts.shown.clear();
        write_flag();
        start();
        offer(c.steps);
        EXPECT_EQ(std::filesystem::exists(flag()), c.flag_remains);
        const auto infos = prompts.shown_of("info");
        ASSERT_EQ(infos.size(), c.info != nullptr ? 1u : 0u);
        if (c.info != nullptr) {
            EXPECT_EQ(infos[0].title, "情報");
            EXPECT_EQ(infos[0].text, c.info);
        }
        // No answer stores a password.
        EXPECT_EQ(stored(), "(missing)");
    }
}

TEST_F(PasswordDialogTest, WithAPasswordSetTheFlagGoesSilentlyAndNoDialogOpens) {
    write_flag();
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = core::make_password_value("x", 1000).value();
    // The scripted answer to the start's own password question: accepted.
    prompts.passwords = {true};
    start();
    bool opened = false;
    // If no dialog opens, note_opened never runs and opened stays false.
    offer({note_opened(opened)});
    EXPECT_FALSE(opened);
    EXPECT_FALSE(std::filesystem::exists(flag()));
    EXPECT_EQ(prompts.shown_of("password").size(), 1u) << "only the start's own question";
}

TEST_F(PasswordDialogTest, MismatchingEntriesKeepTheDialogOpenAndStoreNothing) {
    start();
    QString left_in_entry;
    // The entries differ in their last letter. After the error box, the third step runs in the
    // dialog that is still open and reads the confirmation entry.
    press_change({type("abcd", "abce"), press("password_apply"), [&](PasswordDialog& dialog) {
                      left_in_entry = dialog.findChild<QLineEdit*>("confirm_password")->text();
                      dialog.reject();
                  }});
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "エラー");
    EXPECT_EQ(errors[0].text, "新しいパスワードと確認用パスワードが一致しません。");
    // The confirmation entry keeps its text after the mismatch.
    EXPECT_EQ(left_in_entry, "abce");
    EXPECT_EQ(stored(), "(missing)");
    EXPECT_FALSE(app->model().changed());
}

TEST_F(PasswordDialogTest, AChangeAsksForTheCurrentPasswordFirst) {
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = core::make_password_value("old", 1000).value();
    // The first answer is for the start's question; the second, false, cancels the change's
    // question.
    prompts.passwords = {true, false};
    start();
    bool opened = false;
    press_change({note_opened(opened)});
    EXPECT_FALSE(opened) << "a cancelled authentication opens no dialog";
    // Two questions: one at the start and one for the change.
    EXPECT_EQ(prompts.shown_of("password").size(), 2u);
    EXPECT_TRUE(prompts.shown_of("error").empty());

    prompts.passwords = {true};
    // Three blanks in both entries are stored as a password, not treated as empty.
    press_change({type("   ", "   "), press("password_apply")});
    EXPECT_TRUE(core::verify_password("   ", stored())) << "blanks alone are a password";
    // A third question: the change asks again, because a password is set.
    EXPECT_EQ(prompts.shown_of("password").size(), 3u);
}

TEST_F(PasswordDialogTest, AnOlderStoredValueIsStoredAnewAfterTheRightPasswordAtTheStart) {
    // An older stored form of "old". The scripted prompt supplies the text "old", so the start's
    // check can store it anew.
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = core::sha256_hex("old").value();
    prompts.typed_password = "old";
    prompts.passwords = {true, true};
    start();
    const std::string renewed = stored();
    // The renewed value begins with "pbkdf2-sha256$".
    EXPECT_TRUE(renewed.starts_with("pbkdf2-sha256$")) << renewed;
    EXPECT_TRUE(core::verify_password("old", renewed));
    EXPECT_FALSE(core::verify_password("new", renewed));

    // The program goes on with the renewed value: the next question renews nothing.
    bool opened = false;
    // The change asks once more and gets the second true answer; the stored value is already
    // renewed and stays unchanged.
    press_change({note_opened(opened)});
    EXPECT_TRUE(opened);
    EXPECT_EQ(prompts.shown_of("password").size(), 2u);
    EXPECT_EQ(stored(), renewed);
    // No error was logged for either question.
    EXPECT_TRUE(console.empty());
}

TEST_F(PasswordDialogTest, AnOlderStoredValueIsStoredAnewAfterTheRightPasswordBeforeAChange) {
    const std::string older = core::sha256_hex("old").value();
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = older;
    prompts.passwords = {true, true};
    start();  // the gate's answer scripted without the text: nothing to renew
    ASSERT_EQ(stored(), older);
    // Now the text is scripted, so the change's question has the password in hand to store anew.
    prompts.typed_password = "old";
    bool opened = false;
    press_change({note_opened(opened)});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stored().starts_with("pbkdf2-sha256$")) << stored();
    EXPECT_TRUE(core::verify_password("old", stored()));
}

TEST_F(PasswordDialogTest, AnOlderValueThatCannotBeStoredAnewStaysAndStillOpensTheProgram) {
    const std::string older = core::sha256_hex("old").value();
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = older;
    prompts.typed_password = "old";
    prompts.passwords = {true};
    prompts.while_open = [this] { registry.fail = true; };  // read at the start, then the store fails
    start();
    // Cleared again so that stored() reads the registry normally.
    registry.fail = false;
    EXPECT_EQ(stored(), older);
    // The failure is logged once, with this exact line.
    EXPECT_EQ(console, std::vector<std::string>{"Error saving password hash to registry: Access is denied."});
    EXPECT_TRUE(prompts.shown_of("error").empty()) << "the older value still works: no box";
    // The program goes on and shows its window, despite the failed store.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PasswordDialogTest, EmptyEntriesRemoveASetPasswordOnlyAfterYes) {
    const std::string old_value = core::make_password_value("old", 1000).value();
    registry.values[{"Software\\RavikApp", "PasswordHash"}] = old_value;
    // One answer for the start and one for each of the two guarded changes. After the removal, no
    // further question is asked.
    prompts.passwords = {true, true, true};
    start();

    // Answers no to the removal question.
    prompts.answers = {core_widgets::Prompts::Answer::no};
    // Applying with both entries empty asks whether to remove the password.
    press_change({press("password_apply")});
    EXPECT_EQ(stored(), old_value);
    ASSERT_EQ(prompts.shown_of("yes_no").size(), 1u);
    EXPECT_EQ(prompts.shown_of("yes_no")[0].title, "パスワード解除");
    EXPECT_EQ(prompts.shown_of("yes_no")[0].text, "現在のパスワード設定を解除しますか？");
    // A refused removal leaves the model unchanged.
    EXPECT_FALSE(app->model().changed());

    prompts.answers = {core_widgets::Prompts::Answer::yes};
    press_change({press("password_apply")});
    EXPECT_EQ(stored(), "") << "the empty text is stored";
    ASSERT_EQ(prompts.shown_of("info").size(), 1u);
    EXPECT_EQ(prompts.shown_of("info")[0].text, "パスワードが解除されました。");
    EXPECT_TRUE(app->model().changed());

    // The in-memory hash changed too: the next change asks for nothing.
    bool opened = false;
    press_change({note_opened(opened)});
    EXPECT_TRUE(opened);
    // Still three: the change after the removal asked nothing.
    EXPECT_EQ(prompts.shown_of("password").size(), 3u);
}

TEST_F(PasswordDialogTest, AFailedWriteIsReportedAndTheNewPasswordStillGuardsThisRun) {
    // No password is stored, so the start asks no question.
    start();
    // Every registry write fails from here on.
    registry.fail = true;
    press_change({type("new", "new"), press("password_apply")});
    const auto errors = prompts.shown_of("error");
    ASSERT_EQ(errors.size(), 1u);
    // An rfind from position 0 equal to 0 means the text starts with this message.
    EXPECT_EQ(errors[0].text.toStdString().rfind("パスワードハッシュの保存に失敗しました。", 0), 0u);
    EXPECT_EQ(prompts.shown_of("info").size(), 1u) << "the success box follows all the same";

    registry.fail = false;
    // The change's question is cancelled. It is asked at all only because the failed write's hash
    // is held in memory.
    prompts.passwords = {false};
    bool opened = false;
    press_change({note_opened(opened)});
    EXPECT_FALSE(opened) << "the in-memory hash guards the next change";
    // One question: the start had no password and asked none.
    EXPECT_EQ(prompts.shown_of("password").size(), 1u);
}

}  // namespace
