#pragma once

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/handoff/password_store.h"
#include "widgets/prompts.h"

namespace test_support {

// Prompts that record every box shown and answer from a script. An optional action runs while the box is
// "open" (for example, advancing virtual time), as a real nested event loop would let timers fire.
class ScriptedPrompts final : public core_widgets::Prompts {
  public:
    struct Shown {
        QString kind;   // "info", "warning", "error", "yes_no", "yes_no_cancel", "choose_file", "password"
        QString owner;  // objectName of the owner window, empty for none
        QString title;
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<Answer> answers;                       // for questions; "no" when empty
    std::deque<std::optional<QString>> chosen_files;  // for the file chooser; cancelled when empty
    std::deque<bool> passwords;  // for the password prompt: the right one typed; cancelled when empty
    // The password typed when the right one is scripted: with it, a stored value in the older form is renewed
    // as the real dialog renews it.
    std::optional<std::string> typed_password;
    std::function<void()> while_open;  // runs inside every box

    void show_info(QWidget* owner, const QString& title, const QString& text) override {
        record("info", owner, title, text);
    }
    void show_warning(QWidget* owner, const QString& title, const QString& text) override {
        record("warning", owner, title, text);
    }
    void show_error(QWidget* owner, const QString& title, const QString& text) override {
        record("error", owner, title, text);
    }
    bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) override {
        record("yes_no", owner, title, text);
        return next_answer() == Answer::yes;
    }
    Answer ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) override {
        record("yes_no_cancel", owner, title, text);
        return next_answer();
    }

    // Recorded with the title and the filter joined by "|", and the starting folder as the text.
    std::optional<QString> choose_file(QWidget* owner, const QString& title, const QString& start_folder,
                                       const QString& filter) override {
        record("choose_file", owner, title + "|" + filter, start_folder);
        if (chosen_files.empty()) {
            return std::nullopt;
        }
        std::optional<QString> chosen = std::move(chosen_files.front());
        chosen_files.pop_front();
        return chosen;
    }
    // As the real dialog: no window when no password is set.
    bool ask_password(QWidget* owner, const QString& message, core_widgets::AuthDialogVariant,
                      const std::function<std::string()>& current_hash,
                      const core_widgets::StoredValueRenewal& renew) override {
        const std::string hash = current_hash();
        if (hash.empty()) {
            return true;
        }
        record("password", owner, QString(), message);
        if (passwords.empty()) {
            return false;
        }
        const bool right = passwords.front();
        passwords.pop_front();
        if (right && renew && typed_password) {
            if (auto renewed = core::renewed_password_value(*typed_password, hash, 1000)) {
                renew(*renewed);
            }
        }
        return right;
    }

    // The boxes of one kind, in the order shown.
    std::vector<Shown> shown_of(const QString& kind) const {
        std::vector<Shown> found;
        for (const Shown& box : shown) {
            if (box.kind == kind) {
                found.push_back(box);
            }
        }
        return found;
    }

  private:
    void record(const char* kind, QWidget* owner, const QString& title, const QString& text) {
        shown.push_back({kind, owner != nullptr ? owner->objectName() : QString(), title, text});
        if (while_open) {
            while_open();
        }
    }
    Answer next_answer() {
        if (answers.empty()) {
            return Answer::no;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace test_support
