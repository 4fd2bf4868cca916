// What the monitor does when a countdown reaches zero: lock the workstation, sleep, shut down, or run the
// administrator's own program or command.

#include "core/action_runner.h"
#include "monitor/ravik_app.h"

namespace monitor {

void RavikApp::show_action_error(const QString& text) {
    services_.prompts.show_error(lock_window.data(), QStringLiteral("エラー"), text);
}

void RavikApp::execute_lock_action() {
    const std::string action_type = settings.lock_action.action_type;
    if (!services_.actions.available()) {
        console("Non-Windows system. Skipping action: " + action_type);
        return;
    }
    if (action_type == "lock") {
        console("Executing LockWorkStation");
        if (services_.actions.lock_workstation()) {
            _begin_post_lock_login_watch();
        }
    } else if (action_type == "sleep") {
        console("Executing System Sleep");
        const auto outcome = services_.actions.sleep();
        if (!outcome.ok()) {
            show_action_error(QStringLiteral("スリープの実行に失敗しました: ") + QString::fromStdString(outcome.error));
        }
    } else if (action_type == "shutdown") {
        console("Executing System Shutdown");
        const auto outcome = services_.actions.shut_down();
        if (!outcome.ok()) {
            show_action_error(QStringLiteral("シャットダウンの実行に失敗しました: ") +
                              QString::fromStdString(outcome.error));
        }
    } else if (action_type == "custom") {
        // Set first: whether the action starts or fails, no new countdown opens until the restriction clears.
        custom_action_waiting_for_restriction_clear = true;
        try {
            core::run_custom_action(settings.lock_action.custom_target, settings.lock_action.custom_arguments,
                                    services_.environment, services_.shell);
        } catch (const core::CustomActionError& error) {
            show_action_error(QStringLiteral("指定動作の実行に失敗しました: ") + QString::fromUtf8(error.what()));
        }
    } else {
        console("Unknown action type: " + action_type);
    }
}

}  // namespace monitor
