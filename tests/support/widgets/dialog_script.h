#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace test_support {

// Counts the scripts made so far: a newer script ends an older one that is still waiting for its dialog (one
// for a dialog that was expected not to open).
inline int& dialog_script_generation() {
    static int generation = 0;
    return generation;
}

// Runs the steps one after the other inside a modal dialog's own event loop, once a dialog of type `Dialog`
// has opened and become the active window. A dialog still open after the last step is cancelled, so that a
// failing test ends. Call it before the action that opens the dialog.
template <class Dialog>
void script_dialog(std::vector<std::function<void(Dialog&)>> steps) {
    auto shared = std::make_shared<std::vector<std::function<void(Dialog&)>>>(std::move(steps));
    auto index = std::make_shared<std::size_t>(0);
    auto waits = std::make_shared<int>(0);
    auto target = std::make_shared<QPointer<Dialog>>();
    auto run = std::make_shared<std::function<void()>>();
    const int generation = ++dialog_script_generation();
    *run = [shared, index, waits, target, run, generation] {
        if (generation != dialog_script_generation() && *index == 0) {
            return;  // superseded before its dialog opened
        }
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (*index > 0 && dialog != target->data()) {
            return;  // the dialog this script was written for has gone
        }
        // Waits for the dialog to open, and a while for it to become active (some platforms never say so).
        if ((dialog == nullptr || !dialog->isActiveWindow()) && ++*waits < 100) {
            QTimer::singleShot(10, *run);
            return;
        }
        if (dialog == nullptr) {
            return;  // no such dialog opened: the test's own checks say what went wrong
        }
        *target = dialog;
        if (*index >= shared->size()) {
            ADD_FAILURE() << "the dialog is still open after the last step";
            dialog->reject();
            return;
        }
        (*shared)[(*index)++](*dialog);
        QTimer::singleShot(0, *run);
    };
    QTimer::singleShot(0, *run);
}

}  // namespace test_support
